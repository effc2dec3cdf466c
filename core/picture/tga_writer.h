#pragma once

// Writes a TGA picture: the file is created (or truncated) for untranslated writing, the header
// goes out in one write, then the caller hands over the pixel rows bottom row first, three
// bytes per pixel (blue, green, red). A failure of any write, of the final flush or of the close
// is reported; once a write has failed every later call reports the failure too.

#include <cstdint>
#include <cstdio>
#include <string>

enum class TgaStatus {
    Ok,
    CannotCreate,  // the file could not be created or opened for writing
    WriteFailed,   // bytes did not reach the file (disk full, device error)
};

class TgaWriter {
  public:
    TgaWriter() = default;
    TgaWriter(const TgaWriter&) = delete;
    TgaWriter& operator=(const TgaWriter&) = delete;
    // Closes a file still open; call Close to learn whether everything reached it.
    ~TgaWriter();

    // Creates the file and writes the header. The header is flushed at once, so a device that
    // takes no bytes at all is reported here, before any pixel is computed.
    TgaStatus Create(const std::string& name, std::uint16_t width, std::uint16_t height);

    // Writes width pixels (3 * width bytes) from bgr.
    TgaStatus WriteRow(const std::uint8_t* bgr, int width);

    // Flushes and closes the file. Ok only when every byte was written and the close succeeded.
    TgaStatus Close();

    bool IsOpen() const { return file_ != nullptr; }

  private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};
