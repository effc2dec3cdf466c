#pragma once

// The command line of lumo. Arguments are processed from the last to the first, so of an
// option or file name given more than once the one nearest the program name wins.
//
//   -xN  width        -yN  height       -aF  aspect (0: the scene's)
//   -d   display      -oNAME  picture file (PNG for a name ending in .png, TGA otherwise)
//   -jN  threads      -sN  N x N rays per pixel           -c  continue the picture file
//   anything else starting with "-": usage; any other argument: the scene file name

#include <string>

#include "render/run_settings.h"

enum class CommandLineAction {
    Run,
    Usage,  // no arguments, or an option lumo does not know
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    RunSettings settings;
};

CommandLine ProcessCommandLine(int argc, const char* const* argv);

// Why the settings cannot be run (a sentence ending in a newline), or empty when they can:
// a name longer than MAX_NAME_LENGTH, a size outside 1..MAX_PICTURE_SIZE, a thread count
// below 1, antialiasing outside 1..MAX_SAMPLES, -c without a file to continue.
std::string CheckSettings(const RunSettings& settings);
