// The PNG row of the picture formats, for a name ending in ".png" (in any case).
//
// A PNG stores the top row first, so its rows are kept in memory (3 bytes a pixel) and the file
// is written at the end, in place of the old one only once it is complete. A stopped one is
// read back whole to be continued: its pixels are the rows kept.

#include <algorithm>
#include <memory>
#include <new>

#include "core/file_io/file_replacement.h"
#include "core/picture/continuation.h"
#include "core/picture/picture_format.h"
#include "core/picture/png_file.h"

// Inside picture_format, which holds what the formats share.
namespace picture_format {
namespace {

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

// The pixels of a row with their first and third bytes exchanged: blue, green, red to red,
// green, blue and back.
void SwapRedAndBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes) {
    for (std::size_t p = 0; p < bytes; p += 3) {
        to[p] = from[p + 2];
        to[p + 1] = from[p + 1];
        to[p + 2] = from[p];
    }
}

class PngPictureFile final : public PictureFile {
  public:
    explicit PngPictureFile(const PictureRecord& record) : record_(record) {}

    // pixels: the rows kept, or empty for a black picture.
    PictureStatus Begin(const std::string& name, std::vector<std::uint8_t> pixels) {
        picture_.width = record_.width;
        picture_.height = record_.height;
        try {
            picture_.rgb = std::move(pixels);
            picture_.rgb.resize(RowBytes(record_) * static_cast<std::size_t>(record_.height));
        } catch (const std::bad_alloc&) {
            return PictureStatus::NoMemory;
        }
        rowsWritten_ = record_.finishedLines;
        return StatusOf(file_.Begin(name));
    }

    PictureStatus WriteRow(const std::uint8_t* bgr) override {
        if (rowsWritten_ >= record_.height) {
            return PictureStatus::WriteFailed;
        }
        SwapRedAndBlue(bgr, Row(rowsWritten_++), RowBytes(record_));
        return PictureStatus::Ok;
    }

    bool ReadRow(int k, std::uint8_t* bgr) override {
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

Continuation CheckPng(const std::string& name, const PictureRecord& run) {
    PngPicture picture;
    PngReading reading;
    try {
        reading = ReadPng(name, run.width, run.height, &picture);
    } catch (const std::bad_alloc&) {
        return Refused("there is not enough memory to read it");
    }
    switch (reading) {
        case PngReading::CannotOpen:
            return Missing(name) ? Continuation{} : Refused("it cannot be read");
        case PngReading::NotPng:
            return Refused("it is no PNG picture that reads completely");
        case PngReading::Read:
            break;
    }
    PictureRecord stopped;
    switch (ReadRecordTexts(picture.texts, &stopped)) {
        case RecordReading::NotLumo:
            return Refused("it was not written by lumo");
        case RecordReading::Damaged:
            return Refused("its record of the run that wrote it does not read");
        case RecordReading::Read:
            break;
    }
    if (picture.width != stopped.width || picture.height != stopped.height) {
        return Refused("its record does not fit its size");
    }
    const std::string mismatch = Mismatch(stopped, run);
    if (!mismatch.empty()) {
        return Refused(mismatch);
    }
    Continuation c = Finished(stopped.finishedLines, run.height);
    c.pixels = std::move(picture.rgb);
    return c;
}

// A PNG is written whole at its end, so it always takes the place of a file when complete.
std::unique_ptr<PictureFile> Create(const std::string& name, const PictureRecord& record,
                                    PictureReplacement, PictureStatus* status) {
    auto file = std::make_unique<PngPictureFile>(record);
    const PictureStatus begun = file->Begin(name, {});
    return Opened(std::move(file), begun, status);
}

std::unique_ptr<PictureFile> Continue(const std::string& name, const PictureRecord& record,
                                      std::vector<std::uint8_t> pixels, PictureStatus* status) {
    auto file = std::make_unique<PngPictureFile>(record);
    const PictureStatus begun = file->Begin(name, std::move(pixels));
    return Opened(std::move(file), begun, status);
}

}  // namespace
}  // namespace picture_format

const PictureFormat PNG_FORMAT{".png", picture_format::Create, picture_format::Continue,
                               picture_format::CheckPng};
