/*
 * Chooses a TGA or a PNG writer by the name's ending and hands it back as a PictureFile once its
 * file is open, or gives null with the reason in *status. TGA rows are passed to a TgaWriter as
 * they come; PNG rows gather in memory, and the picture is encoded and committed only in End. Both
 * writers take the picture's size from their own copy of the record, and both need End after the
 * last row. The results of the layers below are turned into PictureStatus on the way out.
 */
#include "core/picture/picture_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/file_io/file_replacement.h"
#include "core/picture/png_file.h"
#include "core/picture/tga_extension.h"
#include "core/picture/tga_header.h"
#include "core/picture/tga_writer.h"
#include "core/scene/letter_case.h"

namespace {

// There is no default label, so a compiler that warns about unhandled enumerators points here when
// TgaStatus gains one.
PictureStatus StatusOf(TgaStatus status) {
    switch (status) {
        case TgaStatus::Ok:
            return PictureStatus::Ok;
        case TgaStatus::CannotCreate:
            return PictureStatus::CannotCreate;
        case TgaStatus::FolderNotWritable:
            return PictureStatus::FolderNotWritable;
        case TgaStatus::WriteFailed:
            break;
    }
    return PictureStatus::WriteFailed;
}

PictureStatus StatusOf(ReplaceStatus status) {
    switch (status) {
        case ReplaceStatus::Ok:
            return PictureStatus::Ok;
        case ReplaceStatus::CannotCreate:
            return PictureStatus::CannotCreate;
        case ReplaceStatus::FolderNotWritable:
            return PictureStatus::FolderNotWritable;
        case ReplaceStatus::WriteFailed:
        case ReplaceStatus::NotReplaced:
            break;
    }
    return PictureStatus::WriteFailed;
}

// The width is widened before the multiplication, so a large one cannot overflow an int. Rows have
// no padding: width 3 gives 9 bytes.
std::size_t RowBytes(const PictureRecord& record) {
    return 3 * static_cast<std::size_t>(record.width);
}

// The pixels of a row with their first and third bytes exchanged: blue, green, red to red,
// green, blue and back.
void SwapRedAndBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes) {
    // The two buffers must not overlap: in place, the first byte would be overwritten before it is
    // read for the third. The byte count must be a multiple of 3, as RowBytes gives.
    for (std::size_t p = 0; p < bytes; p += 3) {
        to[p] = from[p + 2];
        to[p + 1] = from[p + 1];
        to[p + 2] = from[p];
    }
}

class TgaPictureFile final : public PictureFile {
  public:
    explicit TgaPictureFile(const PictureRecord& record) : record_(record) {}

    PictureStatus Create(const std::string& name) {
        // Both sizes are passed as 16-bit numbers, so the record must hold at most 65535 for each.
        return StatusOf(writer_.Create(name, static_cast<std::uint16_t>(record_.width),
                                       static_cast<std::uint16_t>(record_.height)));
    }

    PictureStatus Continue(const std::string& name) {
        return StatusOf(writer_.Continue(name, record_.width, record_.finishedLines));
    }

    PictureStatus WriteRow(const std::uint8_t* bgr) override {
        return StatusOf(writer_.WriteRow(bgr, record_.width));
    }

    bool ReadRow(int k, std::uint8_t* bgr) override {
        return writer_.ReadRow(k, record_.width, bgr);
    }

    PictureStatus End(int rowsDone) override {
        TgaStatus status = TgaStatus::Ok;
        if (rowsDone < record_.height) {
            // The tail goes right behind where the last row ends, so the rows not written read
            // as black; until this one write the file holds whole finished rows only.
            PictureRecord stopped = record_;
            stopped.finishedLines = rowsDone;
            // The offset depends on the full height, not on rowsDone: a 3 x 4 picture has its rows
            // end at 18 + 9 * 4 = 54 even when only 2 are done.
            const std::uint64_t rowsEnd = TGA_HEADER_SIZE + RowBytes(record_) * record_.height;
            status =
                writer_.WriteAt(rowsEnd, TgaTail(stopped, static_cast<std::uint32_t>(rowsEnd)));
        }
        // The writer is closed even after a failed tail, and the earlier failure is the one
        // reported.
        const TgaStatus closed = writer_.Close();
        return StatusOf(status != TgaStatus::Ok ? status : closed);
    }

  private:
    // Its finishedLines stays the count the run started from; the final count comes from End's
    // caller.
    PictureRecord record_;
    TgaWriter writer_;
};

class PngPictureFile final : public PictureFile {
  public:
    explicit PngPictureFile(const PictureRecord& record) : record_(record) {}

    // pixels: the rows kept, or empty for a black picture.
    PictureStatus Begin(const std::string& name, std::vector<std::uint8_t> pixels) {
        picture_.width = record_.width;
        picture_.height = record_.height;
        // resize keeps the bytes handed in and adds zeros, which are black, up to the full size.
        // Doing this before file_.Begin means that a lack of memory is reported before any file is
        // begun.
        try {
            picture_.rgb = std::move(pixels);
            picture_.rgb.resize(RowBytes(record_) * static_cast<std::size_t>(record_.height));
        } catch (const std::bad_alloc&) {
            return PictureStatus::NoMemory;
        }
        // Kept rows count as written: with 2 of them the next WriteRow fills row k = 2.
        rowsWritten_ = record_.finishedLines;
        return StatusOf(file_.Begin(name));
    }

    PictureStatus WriteRow(const std::uint8_t* bgr) override {
        // One row too many would make Row point at line -1, before the start of the pixels.
        if (rowsWritten_ >= record_.height) {
            return PictureStatus::WriteFailed;
        }
        SwapRedAndBlue(bgr, Row(rowsWritten_++), RowBytes(record_));
        return PictureStatus::Ok;
    }

    bool ReadRow(int k, std::uint8_t* bgr) override {
        // Only the range is checked, so a row not yet written gives what the buffer holds, which
        // is black in a new picture.
        if (k < 0 || k >= record_.height) {
            return false;
        }
        SwapRedAndBlue(Row(k), bgr, RowBytes(record_));
        return true;
    }

    PictureStatus End(int rowsDone) override {
        PictureRecord ended = record_;
        ended.finishedLines = rowsDone;
        picture_.texts = RecordTexts(ended);
        // Rows traced beyond the finished ones (none, as both loops hand rows over in order)
        // would not count: black, as the record says.
        const std::size_t finished = RowBytes(record_) * static_cast<std::size_t>(rowsDone);
        // Lines are stored top first, so the finished rows lie at the buffer's end: with 2 rows of
        // a 3 x 4 picture done, the first 18 of 36 bytes are cleared. rowsDone must lie in
        // 0..height, or the range would leave the buffer.
        std::fill(picture_.rgb.begin(), picture_.rgb.end() - static_cast<long>(finished), 0);
        if (!WritePng(file_.file(), picture_)) {
            file_.Abandon();
            return PictureStatus::WriteFailed;
        }
        return StatusOf(file_.Commit());
    }

  private:
    // Row k from the bottom is line height - 1 - k from the top.
    std::uint8_t* Row(int k) {
        return picture_.rgb.data() +
               RowBytes(record_) * static_cast<std::size_t>(record_.height - 1 - k);
    }

    PictureRecord record_;
    PngPicture picture_;
    FileReplacement file_;
    int rowsWritten_ = 0;
};

template <class File>
std::unique_ptr<PictureFile> Opened(std::unique_ptr<File> file, PictureStatus status,
                                    PictureStatus* result) {
    *result = status;
    if (status != PictureStatus::Ok) {
        return nullptr;
    }
    return file;
}

}  // namespace

PictureKind PictureKindOf(const std::string& name) {
    return EndsWithIgnoringCase(name, ".png") ? PictureKind::Png : PictureKind::Tga;
}

std::unique_ptr<PictureFile> CreatePictureFile(const std::string& name, const PictureRecord& record,
                                               PictureStatus* status) {
    PictureRecord fresh = record;
    fresh.finishedLines = 0;
    if (PictureKindOf(name) == PictureKind::Png) {
        auto file = std::make_unique<PngPictureFile>(fresh);
        // The status gets a variable of its own because function arguments have no fixed order of
        // evaluation: written inside the call, file could be moved from before Begin runs on it.
        const PictureStatus begun = file->Begin(name, {});
        return Opened(std::move(file), begun, status);
    }
    auto file = std::make_unique<TgaPictureFile>(fresh);
    const PictureStatus created = file->Create(name);
    return Opened(std::move(file), created, status);
}

std::unique_ptr<PictureFile> ContinuePictureFile(const std::string& name,
                                                 const PictureRecord& record,
                                                 std::vector<std::uint8_t> pngPixels,
                                                 PictureStatus* status) {
    if (PictureKindOf(name) == PictureKind::Png) {
        auto file = std::make_unique<PngPictureFile>(record);
        const PictureStatus begun = file->Begin(name, std::move(pngPixels));
        return Opened(std::move(file), begun, status);
    }
    // pngPixels goes unused for a TGA, whose earlier rows are read back through the writer.
    auto file = std::make_unique<TgaPictureFile>(record);
    const PictureStatus continued = file->Continue(name);
    return Opened(std::move(file), continued, status);
}
