#include "core/picture/tga_writer.h"

#include <unistd.h>

#include "core/picture/tga_header.h"

namespace {

std::uint64_t RowOffset(int k, int width) {
    return TGA_HEADER_SIZE + 3 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(k);
}

}  // namespace

TgaWriter::~TgaWriter() {
    if (file_ != nullptr) {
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
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

TgaStatus TgaWriter::Create(const std::string& name, std::uint16_t width, std::uint16_t height) {
    if (!Open(name, "wb")) {
        return TgaStatus::CannotCreate;
    }
    const TgaHeaderBytes header = TgaHeader(width, height);
    return Write(header.data(), header.size());
}

TgaStatus TgaWriter::Continue(const std::string& name, int width, int rowsKept) {
    if (!Open(name, "r+b")) {
        return TgaStatus::CannotCreate;
    }
    const std::uint64_t end = RowOffset(rowsKept, width);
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
    return Write(bgr, 3 * static_cast<std::size_t>(width > 0 ? width : 0));
}

bool TgaWriter::ReadRow(int k, int width, std::uint8_t* bgr) {
    if (file_ == nullptr) {
        return false;
    }
    const std::size_t size = 3 * static_cast<std::size_t>(width);
    const ssize_t n = pread(fileno(file_), bgr, size, static_cast<off_t>(RowOffset(k, width)));
    return n == static_cast<ssize_t>(size);
}

TgaStatus TgaWriter::WriteAt(std::uint64_t offset, const std::vector<std::uint8_t>& bytes) {
    if (file_ == nullptr || failed_) {
        return TgaStatus::WriteFailed;
    }
    if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
        failed_ = true;
        return TgaStatus::WriteFailed;
    }
    return Write(bytes.data(), bytes.size());
}

TgaStatus TgaWriter::Close() {
    if (file_ == nullptr) {
        return failed_ ? TgaStatus::WriteFailed : TgaStatus::Ok;
    }
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
        failed_ = true;
    }
    return failed_ ? TgaStatus::WriteFailed : TgaStatus::Ok;
}
