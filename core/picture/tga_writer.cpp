/*
 * Puts a header and pixel rows into a picture file through one unbuffered stream, which belongs
 * either to created_ (a new picture) or to the writer itself (an old one being continued). file_
 * points at the stream in both cases, and comparing it with created_.file() tells who has to close
 * it. Create or Continue comes first, then the rows, then Close. The first write error sets
 * failed_, after which writes are refused and Close reports it, until the next Create or Continue
 * starts afresh.
 */
#include "core/picture/tga_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/picture/tga_header.h"

namespace {

std::uint64_t RowOffset(int k, int width) {
    // Widened before multiplying, so a large picture does not overflow int. Neither k nor width
    // may be negative: the cast would turn it into a huge offset.
    return TGA_HEADER_SIZE + 3 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(k);
}

}  // namespace

TgaWriter::~TgaWriter() {
    // A created picture not yet in place is removed with created_.
    if (file_ != nullptr && !Created()) {
        std::fclose(file_);
    }
}

bool TgaWriter::Open(const std::string& name, const char* mode) {
    if (file_ != nullptr) {
        Close();
    }
    failed_ = false;
    file_ = std::fopen(name.c_str(), mode);
    if (file_ == nullptr) {
        return false;
    }
    // Has to come before any other operation on the stream.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

TgaStatus TgaWriter::Create(const std::string& name, std::uint16_t width, std::uint16_t height,
                            TgaPlacement placement) {
    if (file_ != nullptr) {
        Close();
    }
    failed_ = false;
    placement_ = placement;
    switch (created_.Begin(name)) {
        case ReplaceStatus::Ok:
            break;
        case ReplaceStatus::FolderNotWritable:
            return TgaStatus::FolderNotWritable;
        case ReplaceStatus::WriteFailed:  // no room for even the new file's name
            failed_ = true;
            return TgaStatus::WriteFailed;
        case ReplaceStatus::CannotCreate:
        case ReplaceStatus::NotReplaced:
            return TgaStatus::CannotCreate;
    }
    file_ = created_.file();
    std::setvbuf(file_, nullptr, _IONBF, 0);
    const TgaHeaderBytes header = TgaHeader(width, height);
    // When this fails file_ stays set, so that Close or the destructor can still have created_
    // remove the new file.
    return Write(header.data(), header.size());
}

TgaStatus TgaWriter::Continue(const std::string& name, int width, int rowsKept) {
    if (!Open(name, "r+b")) {
        return TgaStatus::CannotCreate;
    }
    const std::uint64_t end = RowOffset(rowsKept, width);
    // The cut does not move the stream, which "r+b" opens at offset 0: without the seek the next
    // row would overwrite the header. Two kept rows of width 2 end at 18 + 12 = 30.
    if (ftruncate(fileno(file_), static_cast<off_t>(end)) != 0 ||
        fseeko(file_, static_cast<off_t>(end), SEEK_SET) != 0) {
        failed_ = true;
        return TgaStatus::WriteFailed;
    }
    return TgaStatus::Ok;
}

TgaStatus TgaWriter::Write(const void* bytes, std::size_t size) {
    if (file_ == nullptr || failed_) {
        return TgaStatus::WriteFailed;
    }
    if (std::fwrite(bytes, 1, size, file_) != size) {
        failed_ = true;
        return TgaStatus::WriteFailed;
    }
    return TgaStatus::Ok;
}

TgaStatus TgaWriter::WriteRow(const std::uint8_t* bgr, int width) {
    // A negative width counts as no pixels, as the cast alone would make it an enormous size.
    const TgaStatus status = Write(bgr, 3 * static_cast<std::size_t>(width > 0 ? width : 0));
    // The first row is on the disk: the picture takes its name and grows there (at once for
    // every later row, whose file is in place already).
    if (status == TgaStatus::Ok && Created() && placement_ == TgaPlacement::WithFirstRow &&
        created_.PutInPlace() != ReplaceStatus::Ok) {
        file_ = nullptr;  // closed, and removed, by created_
        failed_ = true;
        return TgaStatus::WriteFailed;
    }
    return status;
}

bool TgaWriter::ReadRow(int k, int width, std::uint8_t* bgr) {
    if (file_ == nullptr) {
        return false;
    }
    const std::size_t size = 3 * static_cast<std::size_t>(width);
    // pread leaves the stream's position alone, so the next row still goes where it would have
    // gone. A row cut short by the end of the file gives false.
    const ssize_t n = pread(fileno(file_), bgr, size, static_cast<off_t>(RowOffset(k, width)));
    return n == static_cast<ssize_t>(size);
}

// The stream stays behind the bytes written here, so a later WriteRow would go on from there and
// not after the last row.
TgaStatus TgaWriter::WriteAt(std::uint64_t offset, const std::vector<std::uint8_t>& bytes) {
    if (file_ == nullptr || failed_) {
        return TgaStatus::WriteFailed;
    }
    struct stat before {};
    if (fstat(fileno(file_), &before) != 0 ||
        fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
        failed_ = true;
        return TgaStatus::WriteFailed;
    }
    const TgaStatus status = Write(bytes.data(), bytes.size());
    if (status != TgaStatus::Ok) {
        // The failure is reported whether or not the cut succeeds. With 24 bytes of rows and room
        // up to 338, 40 bytes at 318 leave 20 behind, and the cut goes back to 24.
        [[maybe_unused]] const int cut = ftruncate(fileno(file_), before.st_size);
    }
    return status;
}

TgaStatus TgaWriter::Close() {
    if (file_ == nullptr) {
        // With nothing open, the outcome of the last picture is told again.
        return failed_ ? TgaStatus::WriteFailed : TgaStatus::Ok;
    }
    if (Created()) {
        file_ = nullptr;
        // A failure that left no error on the stream (a seek) still keeps the picture from
        // taking the name.
        if (failed_) {
            created_.Abandon();
            return TgaStatus::WriteFailed;
        }
        const ReplaceStatus committed = created_.Commit();
        // NotReplaced counts as a failure too, so a second Close answers WriteFailed.
        failed_ = committed != ReplaceStatus::Ok;
        if (committed == ReplaceStatus::NotReplaced) {
            return TgaStatus::NotReplaced;
        }
        return failed_ ? TgaStatus::WriteFailed : TgaStatus::Ok;
    }
    const bool flushed = std::fflush(file_) == 0;
    // Kept apart from the flush, so the stream is closed even when flushing failed.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
        failed_ = true;
    }
    return failed_ ? TgaStatus::WriteFailed : TgaStatus::Ok;
}
