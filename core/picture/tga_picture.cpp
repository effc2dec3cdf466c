// The TGA row of the picture formats: the plain 24-bit TGA, for a name ending in ".tga" and
// for any name no other format takes.
//
// A TGA grows on the disk row by row as traced, so whatever ends the program it holds the header
// and whole rows from the bottom; a stopped one gets its tail (tga_extension.h) in one write. It
// takes the place of a file under its name with its first row: a run that fails before leaves
// that file as it was. A tail that cannot be written is taken off again, so a failed run never
// leaves a file of a complete picture's length. A stopped TGA is continued in the file itself;
// one without a tail (a complete one, or one cut short by an older run, a crash or a full disk)
// is judged by its header and its length alone: its whole rows count as finished, and a part of
// a row at its end is dropped.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/picture/continuation.h"
#include "core/picture/picture_format.h"
#include "core/picture/tga_extension.h"
#include "core/picture/tga_header.h"
#include "core/picture/tga_writer.h"

// Inside picture_format, which holds what the formats share.
namespace picture_format {
namespace {

PictureStatus StatusOf(TgaStatus status) {
    switch (status) {
        case TgaStatus::Ok:
            return PictureStatus::Ok;
        case TgaStatus::CannotCreate:
            return PictureStatus::CannotCreate;
        case TgaStatus::FolderNotWritable:
            return PictureStatus::FolderNotWritable;
        case TgaStatus::NotReplaced:
            return PictureStatus::NotReplaced;
        case TgaStatus::WriteFailed:
            break;
    }
    return PictureStatus::WriteFailed;
}

class TgaPictureFile final : public PictureFile {
  public:
    explicit TgaPictureFile(const PictureRecord& record) : record_(record) {}

    PictureStatus Create(const std::string& name, TgaPlacement placement) {
        return StatusOf(writer_.Create(name, static_cast<std::uint16_t>(record_.width),
                                       static_cast<std::uint16_t>(record_.height), placement));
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
            const std::uint64_t rowsEnd = TGA_HEADER_SIZE + RowBytes(record_) * record_.height;
            status =
                writer_.WriteAt(rowsEnd, TgaTail(stopped, static_cast<std::uint32_t>(rowsEnd)));
        }
        const TgaStatus closed = writer_.Close();
        return StatusOf(status != TgaStatus::Ok ? status : closed);
    }

  private:
    PictureRecord record_;
    TgaWriter writer_;
};

Continuation CheckTga(const std::string& name, const PictureRecord& run) {
    // Opened without waiting: a pipe put in the file's place since it was looked at would wait
    // for a writer.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Missing(name) ? Continuation{} : Refused("it cannot be read");
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Refused("it is no file");
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        return Refused("it cannot be read");
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    TgaHeaderBytes header{};
    if (std::fread(header.data(), 1, header.size(), file) != header.size()) {
        return Refused("it is no TGA picture");
    }
    // The header lumo writes for some size, that size read from it.
    const int width = header[12] | header[13] << 8;
    const int height = header[14] | header[15] << 8;
    if (header !=
        TgaHeader(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height))) {
        return Refused("it is no TGA picture as lumo writes them");
    }
    const std::uint64_t rowBytes = 3 * static_cast<std::uint64_t>(width);
    const std::uint64_t rowsEnd = TGA_HEADER_SIZE + rowBytes * static_cast<std::uint64_t>(height);
    std::vector<std::uint8_t> tail(std::min<std::uint64_t>(size, TGA_TAIL_SIZE));
    if (fseeko(file, static_cast<off_t>(size - tail.size()), SEEK_SET) != 0 ||
        std::fread(tail.data(), 1, tail.size(), file) != tail.size()) {
        return Refused("it cannot be read");
    }
    PictureRecord stopped;
    switch (ReadTgaTail(tail, size, rowsEnd, &stopped)) {
        case TgaTailKind::Lumo: {
            // The tail sits where the header's rows end, so the header, the depth and the
            // length agree; the record must give the same size, or the rows are not its rows.
            if (stopped.width != width || stopped.height != height) {
                return Refused("its record does not fit its size");
            }
            const std::string mismatch = Mismatch(stopped, run);
            if (!mismatch.empty()) {
                return Refused(mismatch);
            }
            return Finished(stopped.finishedLines, run.height);
        }
        case TgaTailKind::Foreign:
            return Refused("it ends in data lumo did not write");
        case TgaTailKind::None:
            break;
    }
    if (width != run.width || height != run.height) {
        return Refused("it is " + Size(width, height) + ", not " + Size(run.width, run.height));
    }
    if (size > rowsEnd) {
        return Refused("it is longer than a " + Size(width, height) + " picture");
    }
    // Judged by its length: the whole rows behind the header are the finished ones.
    return Finished(static_cast<int>((size - TGA_HEADER_SIZE) / rowBytes), run.height);
}

std::unique_ptr<PictureFile> Create(const std::string& name, const PictureRecord& record,
                                    PictureReplacement replacement, PictureStatus* status) {
    auto file = std::make_unique<TgaPictureFile>(record);
    const PictureStatus created = file->Create(name, replacement == PictureReplacement::WhenComplete
                                                         ? TgaPlacement::AtClose
                                                         : TgaPlacement::WithFirstRow);
    return Opened(std::move(file), created, status);
}

// The rows kept are the file's: the pixels of a check are not needed.
std::unique_ptr<PictureFile> Continue(const std::string& name, const PictureRecord& record,
                                      std::vector<std::uint8_t>, PictureStatus* status) {
    auto file = std::make_unique<TgaPictureFile>(record);
    const PictureStatus continued = file->Continue(name);
    return Opened(std::move(file), continued, status);
}

}  // namespace
}  // namespace picture_format

const PictureFormat TGA_FORMAT{".tga", picture_format::Create, picture_format::Continue,
                               picture_format::CheckTga};
