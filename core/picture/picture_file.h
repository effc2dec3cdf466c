#pragma once

// A picture file being written, whatever its format (picture_format.h). Rows come bottom row
// first as the bytes ColourToBGR gives (blue, green, red). A run ends its picture complete, or
// stopped after its first finished rows: then the file still is a picture of full size that
// every viewer opens, its unfinished rows black, with the run's record (picture_record.h) for a
// later run to continue it.

#include <cstdint>

enum class PictureStatus {
    Ok,
    CannotCreate,       // the file cannot be created (or, to continue it, opened for writing)
    FolderNotWritable,  // a file to replace lies in a folder that takes no new file
    WriteFailed,
    NoMemory,     // no room for a PNG's rows
    NotReplaced,  // the complete picture could not take the place of the file under its name
};

// When a new picture takes the place of a file already under its name.
enum class PictureReplacement {
    AsTraced,      // as soon as the format can: a TGA grows under its name as its rows come
    WhenComplete,  // only once every byte is written: a failed save leaves the old file alone
};

class PictureFile {
  public:
    virtual ~PictureFile() = default;

    // The next row, k = rows written so far (those finished before continuing included).
    virtual PictureStatus WriteRow(const std::uint8_t* bgr) = 0;
    // A finished row read back (0 = the bottom row), for showing it; false when it cannot be.
    virtual bool ReadRow(int k, std::uint8_t* bgr) = 0;
    // Ends the picture with rowsDone rows from the bottom finished: complete when that is every
    // row, stopped otherwise.
    virtual PictureStatus End(int rowsDone) = 0;
};
