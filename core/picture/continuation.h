#pragma once

// Whether the picture file of a run can be continued (-c): it must be a picture lumo stopped for
// the same scene (by the hash of the scene file's bytes), the same size, aspect and antialiasing.
// Each format reads its own files back (its row's check, picture_format.h). Nothing is written
// here: a file that does not match stays as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture/picture_record.h"

struct PictureFormat;

enum class ContinuationVerdict {
    Start,     // there is no such file: every row is traced into a new one
    Continue,  // finishedLines rows are finished; tracing goes on after them
    Complete,  // nothing is left to trace
    Refused,   // the file is not this run's picture; reason says why
};

struct Continuation {
    ContinuationVerdict verdict = ContinuationVerdict::Start;
    int finishedLines = 0;
    std::string reason;  // "it holds a picture of another scene"
    // The pixels as read (red, green, blue, top row first) by a format that keeps its rows in
    // memory (PNG), to keep its finished rows; empty for the others.
    std::vector<std::uint8_t> pixels;
};

// run: the record of the run that wants to continue (finishedLines is not looked at); format:
// the name's (PictureFormatOf). Anything but a regular file is refused before it is opened.
Continuation CheckContinuation(const std::string& name, const PictureFormat& format,
                               const PictureRecord& run);

// What the formats' checks share.
namespace picture_format {

Continuation Refused(std::string reason);
// Continue, or Complete when every line is finished.
Continuation Finished(int finishedLines, int height);
// "64 x 6".
std::string Size(int width, int height);
// Why the record of the file does not fit the run, or empty when it does.
std::string Mismatch(const PictureRecord& file, const PictureRecord& run);
// True when there is no file under the name (so a new one is started).
bool Missing(const std::string& name);

}  // namespace picture_format
