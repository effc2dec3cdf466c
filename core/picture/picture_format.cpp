/*
 * Holds the table of formats and picks a row from it by the end of a file name; a new picture is
 * then made by that row's create.
 */
#include "core/picture/picture_format.h"

#include "core/scene/letter_case.h"

namespace {

// Every format lumo writes. The first is taken for a name no row's ending fits.
const PictureFormat* const PICTURE_FORMATS[] = {
    &TGA_FORMAT,
    &PNG_FORMAT,
};

}  // namespace

std::span<const PictureFormat* const> PictureFormats() { return PICTURE_FORMATS; }

const PictureFormat& PictureFormatOf(const std::string& name) {
    // Only the name's end counts: dir.tga/c.Png is a PNG, while f.pngx fits no row and falls to
    // the first.
    for (const PictureFormat* format : PICTURE_FORMATS) {
        if (EndsWithIgnoringCase(name, format->ending)) {
            return *format;
        }
    }
    return *PICTURE_FORMATS[0];
}

std::unique_ptr<PictureFile> CreatePictureFile(const PictureFormat& format, const std::string& name,
                                               const PictureRecord& record,
                                               PictureReplacement replacement,
                                               PictureStatus* status) {
    // The copy gives create the 0 it is promised, even when the caller's record comes from a
    // stopped picture.
    PictureRecord fresh = record;
    fresh.finishedLines = 0;
    return format.create(name, fresh, replacement, status);
}
