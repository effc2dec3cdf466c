#pragma once

// lumo under a pseudo-terminal, as a user runs it from a terminal: in the foreground, typing
// into it while it runs, or as a background job.

#include <functional>
#include <string>
#include <vector>

#include "testing/run_program.h"

namespace lumo_test {

struct TerminalRun {
    Finished finished;   // out holds everything the terminal showed; err stays empty
    std::string before;  // the terminal's local modes before the run, as text
    std::string after;   // and after it
};

// lumo under a pseudo-terminal of 100 x 40 characters: standard input, output and error are
// the terminal. onOutput sees the output gathered so far each time more arrives and may type
// into the terminal; it returns false to stop watching (the run still goes on to its end).
TerminalRun RunLumoInTerminal(
    const std::vector<std::string>& args,
    const std::function<bool(const std::string& output, int terminal)>& onOutput);

// lumo as a background job of a pseudo-terminal (in a process group of its own that is not the
// terminal's foreground), as `lumo ... &` in a shell. A run the terminal stopped (as it stops a
// background job that changes its modes or reads it) is killed and gets the status 99.
constexpr int STOPPED_BY_THE_TERMINAL = 99;
TerminalRun RunLumoInTerminalBackground(const std::vector<std::string>& args);

}  // namespace lumo_test
