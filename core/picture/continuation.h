#pragma once

// Whether the picture file of a run can be continued (-c): it must be a picture lumo stopped for
// the same scene (by the hash of the scene file's bytes), the same size, aspect and antialiasing.
// A TGA without a tail (a complete one, or one cut short by an older run, a crash or a full disk)
// is judged by its header and its length alone: its whole rows count as finished, and a part of
// a row at its end is dropped. Nothing is written here: a file that does not match stays as it
// is.

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture/picture_record.h"

enum class ContinuationVerdict {
    Start,     // there is no such file: every row is traced into a new one
    Continue,  // finishedLines rows are finished; tracing goes on after them
    Complete,  // nothing is left to trace
    Refused,   // the file is not this run's picture; reason says why
};

struct Continuation {
    ContinuationVerdict verdict = ContinuationVerdict::Start;
    int finishedLines = 0;
    std::string reason;                   // "it holds a picture of another scene"
    std::vector<std::uint8_t> pngPixels;  // a PNG's pixels as read, to keep its finished rows
};

// run: the record of the run that wants to continue (finishedLines is not looked at).
Continuation CheckContinuation(const std::string& name, const PictureRecord& run);
