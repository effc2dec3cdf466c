#include "core/picture/tga_writer.h"

#include "core/picture/tga_header.h"

TgaWriter::~TgaWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

TgaStatus TgaWriter::Create(const std::string& name, std::uint16_t width, std::uint16_t height) {
    if (file_ != nullptr) {
        Close();
    }
    failed_ = false;
    file_ = std::fopen(name.c_str(), "wb");
    if (file_ == nullptr) {
        return TgaStatus::CannotCreate;
    }
    const TgaHeaderBytes header = TgaHeader(width, height);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size() ||
        std::fflush(file_) != 0) {
        failed_ = true;
        return TgaStatus::WriteFailed;
    }
    return TgaStatus::Ok;
}

TgaStatus TgaWriter::WriteRow(const std::uint8_t* bgr, int width) {
    if (file_ == nullptr || failed_) {
        return TgaStatus::WriteFailed;
    }
    const std::size_t bytes = 3 * static_cast<std::size_t>(width > 0 ? width : 0);
    if (std::fwrite(bgr, 1, bytes, file_) != bytes) {
        failed_ = true;
        return TgaStatus::WriteFailed;
    }
    return TgaStatus::Ok;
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
