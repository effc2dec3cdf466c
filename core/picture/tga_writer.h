#pragma once

// Writes a TGA picture: the file is created (or truncated) for untranslated writing, the header
// goes out in one write, then the caller hands over the pixel rows bottom row first, three
// bytes per pixel (blue, green, red). A failure of any write, of the final flush or of the close
// is reported; once a write has failed every later call reports the failure too.
//
// Every row goes to the file in one write of its own, unbuffered, so whatever ends the program
// the file holds the header and whole rows (but for a row the system itself cut short), in the
// order they were traced.
//
// A file already under the name is replaced only once the new picture's first row is on the
// disk: until then the header and that row go to a new file under a temporary name beside it
// (core/file_io), so a run that fails before (a full disk at the header, a folder that takes no
// new file) leaves the old file as it was. A picture saved whole may instead take the name only
// at Close, once every row is written.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/file_io/file_replacement.h"

enum class TgaStatus {
    Ok,
    CannotCreate,       // the file could not be created or opened for writing
    FolderNotWritable,  // a file to replace lies in a folder that takes no new file
    WriteFailed,        // bytes did not reach the file (disk full, device error)
    NotReplaced,        // the complete picture could not be renamed over the file at Close
};

// When a created picture takes the place of a file under its name.
enum class TgaPlacement {
    WithFirstRow,  // it grows under its name from its first row on
    AtClose,       // only at Close, when every byte is written
};

class TgaWriter {
  public:
    TgaWriter() = default;
    TgaWriter(const TgaWriter&) = delete;
    TgaWriter& operator=(const TgaWriter&) = delete;
    // Closes a file still open; call Close to learn whether everything reached it.
    ~TgaWriter();

    // Creates the file and writes the header. The header is flushed at once, so a device that
    // takes no bytes at all is reported here, before any pixel is computed. The picture takes
    // the name (replacing a file there) with its first row, or at Close if no row came (or
    // placement says so).
    TgaStatus Create(const std::string& name, std::uint16_t width, std::uint16_t height,
                     TgaPlacement placement = TgaPlacement::WithFirstRow);

    // Opens an existing picture to add rows to it: whatever follows its header and first
    // rowsKept rows of width pixels is cut off, and the next row written follows them.
    TgaStatus Continue(const std::string& name, int width, int rowsKept);

    // Writes width pixels (3 * width bytes) from bgr.
    TgaStatus WriteRow(const std::uint8_t* bgr, int width);

    // Reads back row k (0 = the bottom row) of a picture being continued into bgr.
    bool ReadRow(int k, int width, std::uint8_t* bgr);

    // Writes bytes at the given offset in one write. When the offset lies beyond the end, the
    // bytes in between read as zeros, so a picture whose later rows were never written ends
    // with black rows. When the write fails the file is cut back to the length it had: a part
    // written far behind the rows would give the file the length of a complete picture.
    TgaStatus WriteAt(std::uint64_t offset, const std::vector<std::uint8_t>& bytes);

    // Flushes and closes the file. Ok only when every byte was written and the close succeeded.
    // A created picture still under its temporary name takes its name now; after a failure it
    // is removed, and a file under the name stays as it was.
    TgaStatus Close();

    bool IsOpen() const { return file_ != nullptr; }

  private:
    // Opens the file unbuffered, closing the one open before.
    bool Open(const std::string& name, const char* mode);
    TgaStatus Write(const void* bytes, std::size_t size);
    // Whether file_ is the created picture's (else one opened to continue).
    bool Created() const { return file_ != nullptr && file_ == created_.file(); }

    FileReplacement created_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    TgaPlacement placement_ = TgaPlacement::WithFirstRow;
};
