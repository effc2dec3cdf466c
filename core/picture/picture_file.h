#pragma once

// The picture file of a run: a PNG for a name ending in ".png" (in any case), the plain 24-bit
// TGA for any other name. Rows come bottom row first as the bytes ColourToBGR gives (blue,
// green, red). A run ends its picture complete, or stopped after its first finished rows: then
// the file still is a picture of full size that every viewer opens, its unfinished rows black,
// with the run's record (picture_record.h) for a later run to continue it.
//
// A TGA grows on the disk row by row as traced, so whatever ends the program it holds the header
// and whole rows from the bottom; a stopped one gets its tail (tga_extension.h) in one write. It
// takes the place of a file under its name with its first row: a run that fails before leaves
// that file as it was. A tail that cannot be written is taken off again, so a failed run never
// leaves a file of a complete picture's length. A PNG stores the top row first, so its rows are
// kept in memory (3 bytes a pixel) and the file is written at the end, in place of the old one
// only once it is complete.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/picture/picture_record.h"

enum class PictureKind { Tga, Png };

PictureKind PictureKindOf(const std::string& name);

enum class PictureStatus {
    Ok,
    CannotCreate,       // the file cannot be created (or, to continue it, opened for writing)
    FolderNotWritable,  // a file to replace lies in a folder that takes no new file
    WriteFailed,
    NoMemory,  // no room for a PNG's rows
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

// A new picture file for the record's picture (its finished lines are not looked at).
std::unique_ptr<PictureFile> CreatePictureFile(const std::string& name, const PictureRecord& record,
                                               PictureStatus* status);

// A stopped picture file continued after record.finishedLines rows. A PNG's pixels, as read
// (rgb, top row first), are the rows kept; a TGA's rows are kept in the file.
std::unique_ptr<PictureFile> ContinuePictureFile(const std::string& name,
                                                 const PictureRecord& record,
                                                 std::vector<std::uint8_t> pngPixels,
                                                 PictureStatus* status);
