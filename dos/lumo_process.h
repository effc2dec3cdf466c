#pragma once

// Test helpers: running the lumo executable as a child process, with its output captured, from
// a pipe or under a pseudo-terminal; temporary folders; small scene files.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "core/scene/records.h"

namespace lumo_test {

// The lumo executable of this build.
std::string LumoPath();
// A file of the source tree (samples/demo.sc).
std::string SourcePath(const std::string& relative);
// The committed sample scenes.
std::vector<std::string> SampleScenes();

struct Finished {
    int status = -1;  // exit status, or -1 when ended by a signal
    int signal = 0;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs lumo with the arguments, standard input from /dev/null, no desktop display, and the
// character set locale given (for instance "C" or "C.UTF-8").
Finished RunLumo(const std::vector<std::string>& args, const std::string& locale = "C");

// The same with files limited to the given size, as on a disk that is full beyond it.
Finished RunLumoWithFileLimit(const std::vector<std::string>& args, long bytes);

// lumo under a pseudo-terminal of 100 x 40 characters: standard input, output and error are
// the terminal. onOutput sees the output gathered so far each time more arrives and may type
// into the terminal; it returns false to stop watching (the run still goes on to its end).
struct TerminalRun {
    Finished finished;
    std::string before;  // the terminal's local modes before the run, as text
    std::string after;   // and after it
};
TerminalRun RunLumoInTerminal(
    const std::vector<std::string>& args,
    const std::function<bool(const std::string& output, int terminal)>& onOutput);

// lumo as a background job of a pseudo-terminal (in a process group of its own that is not the
// terminal's foreground), as `lumo ... &` in a shell. A run the terminal stopped (as it stops a
// background job that changes its modes or reads it) is killed and gets the status 99.
constexpr int STOPPED_BY_THE_TERMINAL = 99;
TerminalRun RunLumoInTerminalBackground(const std::vector<std::string>& args);

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
};

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// A scene with the creation defaults (aspect 1.3) and no objects.
void WriteEmptyScene(const std::string& path);
// The same camera with a white sphere of radius 40 at the origin and one light, so every
// setting of the camera shows in the picture.
void WriteSphereScene(const std::string& path);

}  // namespace lumo_test
