#pragma once

// What fuzzing checks of inputs to lumo itself, beside the file readers of reader_checks.h:
//
// - continue: the input is the picture file of `-c` (a TGA, or a PNG when it starts with the
//   PNG signature). The run's record is that of CONTINUED_RUN. A refused file keeps every
//   byte and a reason is given; a file found fit to continue is continued to the end, and the
//   result is a complete picture of the run's size whose finished rows are the file's;
// - command_line: the input is lumo's arguments, separated by zero bytes. Settings accepted
//   are settings a run can take (sizes, threads, antialiasing, a finite aspect, names of at
//   most 255 characters); a refusal is one line that quotes no more than it must.

#include <cstddef>
#include <cstdint>

#include "core/picture/picture_record.h"
#include "fuzz/reader_checks.h"

// The run that the continue checks continue: 8 x 6, aspect 1, one ray per pixel.
extern const PictureRecord CONTINUED_RUN;

CheckResult CheckContinueFile(const std::uint8_t* data, std::size_t size);
CheckResult CheckCommandLine(const std::uint8_t* data, std::size_t size);
