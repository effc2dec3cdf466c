#include "core/picture/continuation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "core/picture/png_file.h"
#include "core/picture/tga_extension.h"
#include "core/picture/tga_header.h"
#include "core/picture/picture_file.h"

namespace {

Continuation Refused(std::string reason) {
    Continuation c;
    c.verdict = ContinuationVerdict::Refused;
    c.reason = std::move(reason);
    return c;
}

Continuation Finished(int finishedLines, int height) {
    Continuation c;
    c.verdict =
        finishedLines >= height ? ContinuationVerdict::Complete : ContinuationVerdict::Continue;
    c.finishedLines = std::min(finishedLines, height);
    return c;
}

std::string Size(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Why the record of the file does not fit the run, or empty when it does.
std::string Mismatch(const PictureRecord& file, const PictureRecord& run) {
    if (file.sceneHash != run.sceneHash) {
        return "it holds a picture of another scene";
    }
    if (file.width != run.width || file.height != run.height) {
        return "it is " + Size(file.width, file.height) + ", not " + Size(run.width, run.height);
    }
    if (file.aspect != run.aspect) {
        return "it was traced with aspect " + AspectText(file.aspect) + ", not " +
               AspectText(run.aspect);
    }
    if (file.samples != run.samples) {
        return "it was traced with -s" + std::to_string(file.samples) + ", not -s" +
               std::to_string(run.samples);
    }
    return "";
}

bool Missing(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) != 0 && errno == ENOENT;
}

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
    c.pngPixels = std::move(picture.rgb);
    return c;
}

}  // namespace

Continuation CheckContinuation(const std::string& name, const PictureRecord& run) {
    // Only a file is continued. A pipe, a device or a folder is refused before it is opened:
    // opening a pipe to read waits for a writer that may never come, and a device may never end.
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return Refused("it is no file");
    }
    return PictureKindOf(name) == PictureKind::Png ? CheckPng(name, run) : CheckTga(name, run);
}
