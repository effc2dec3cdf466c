#pragma once

// The pieces the program runs share (run_program.cpp, terminal_run.cpp): a command prepared
// before fork, so that the child does nothing between fork and exec that could wait on a lock
// another thread held, and the reading of a child's end.

#include <sys/types.h>

#include <string>
#include <vector>

#include "testing/run_program.h"

namespace lumo_test {

// A program, its arguments and its environment, ready for execve.
class PreparedCommand {
  public:
    // extra: "NAME=value" entries added to the environment.
    PreparedCommand(const std::vector<std::string>& argv, const std::string& locale,
                    const std::vector<std::string>& extra = {});
    PreparedCommand(const PreparedCommand&) = delete;
    PreparedCommand& operator=(const PreparedCommand&) = delete;

    // In the child: replaces it with the program; ends it with 127 when that fails.
    [[noreturn]] void Exec() const;

  private:
    std::string path_;
    std::vector<std::string> args_;
    std::vector<std::string> env_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

// The full name of lumo of this build, followed by args.
std::vector<std::string> LumoCommand(const std::vector<std::string>& args);

// Waits for the child and notes how it ended.
void CollectEnd(pid_t child, Finished* finished);

}  // namespace lumo_test
