#pragma once

// Running programs as the tests' child processes: lumo of this build, or any program, always
// from an argument vector (never through a shell, so no argument is ever quoted or split),
// with standard input from /dev/null, no desktop display and a chosen character set locale,
// and with what it prints on standard output and standard error collected.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace lumo_test {

struct Finished {
    int status = -1;  // exit status, or -1 when ended by a signal (127: could not be started)
    int signal = 0;
    std::string out;  // standard output
    std::string err;  // standard error
};

struct RunOptions {
    std::string locale = "C";  // LC_ALL of the child, e.g. "C" or "C.UTF-8"
    long fileLimit = -1;       // when not negative: no file may grow beyond it, as on a full disk
    // When set: sees the standard output gathered so far each time more arrives, and the
    // child's process id (to send it a signal, say); returns false to stop watching (the
    // program still goes on to its end).
    std::function<bool(const std::string& out, pid_t child)> watch;
    // "NAME=value" entries in the child's environment, in place of any of the same name.
    std::vector<std::string> environment;
    // When not negative: the child's address space in bytes (RLIMIT_AS), so that memory runs
    // out there, and the processor seconds it may take (RLIMIT_CPU) before the system ends it
    // with SIGXCPU, so that a program that would compute for ever ends.
    long addressSpace = -1;
    long cpuSeconds = -1;
};

// Runs argv[0] (a path, or a name looked up in PATH) with the arguments argv[1...].
Finished RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

// lumo of this build with the arguments.
Finished RunLumo(const std::vector<std::string>& args, const std::string& locale = "C");
// The same with files limited to the given size, as on a disk that is full beyond it.
Finished RunLumoWithFileLimit(const std::vector<std::string>& args, long bytes);
// The same, watched as RunOptions::watch says.
Finished RunLumoWatched(const std::vector<std::string>& args,
                        const std::function<bool(const std::string& out, pid_t child)>& watch);

}  // namespace lumo_test
