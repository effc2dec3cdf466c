#pragma once

// The picture formats, one row each in one table: the ending of the names it is chosen by, how
// it creates a picture file and writes its rows (picture_file.h), and how it reads a stopped one
// back for continuing (continuation.h). lumo, lumo-mpi and the workbench all write their
// pictures through it. A format is one file that defines its row, and that row in the table
// (picture_format.cpp).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/picture/continuation.h"
#include "core/picture/picture_file.h"
#include "core/picture/picture_record.h"

struct PictureFormat {
    const char* ending;  // ".png": the format of a name that ends so, in any case
    // A new picture file for the record's picture (record.finishedLines is 0), or null with
    // *status saying why.
    std::unique_ptr<PictureFile> (*create)(const std::string& name, const PictureRecord& record,
                                           PictureReplacement replacement, PictureStatus* status);
    // A stopped picture file continued after record.finishedLines rows, with the pixels its
    // check read (Continuation::pixels), or null with *status saying why.
    std::unique_ptr<PictureFile> (*continued)(const std::string& name, const PictureRecord& record,
                                              std::vector<std::uint8_t> pixels,
                                              PictureStatus* status);
    // Whether the file (a regular one, or none) can be continued by the run.
    Continuation (*check)(const std::string& name, const PictureRecord& run);
};

// The rows, each defined in its format's file (tga_picture.cpp, png_picture.cpp).
extern const PictureFormat TGA_FORMAT;
extern const PictureFormat PNG_FORMAT;

// The format of a file name: the row whose ending it has, the TGA for any other name.
const PictureFormat& PictureFormatOf(const std::string& name);

// Every row of the table, the TGA first.
std::span<const PictureFormat* const> PictureFormats();

// A new picture file of the format for the record's picture (its finished lines are not looked
// at).
std::unique_ptr<PictureFile> CreatePictureFile(const PictureFormat& format, const std::string& name,
                                               const PictureRecord& record,
                                               PictureReplacement replacement,
                                               PictureStatus* status);

// What the formats' files share.
namespace picture_format {

// The bytes of one row of the record's picture.
inline std::size_t RowBytes(const PictureRecord& record) {
    return 3 * static_cast<std::size_t>(record.width);
}

// The file once opened with that status, or null with the status in *result.
template <class File>
std::unique_ptr<PictureFile> Opened(std::unique_ptr<File> file, PictureStatus status,
                                    PictureStatus* result) {
    *result = status;
    if (status != PictureStatus::Ok) {
        return nullptr;
    }
    return file;
}

}  // namespace picture_format
