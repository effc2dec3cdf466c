#include "testing/terminal_run.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cstdio>

#include "testing/child_process.h"

namespace lumo_test {

namespace {

using Watcher = std::function<bool(const std::string& output, int terminal)>;

std::string LocalModes(int fd) {
    termios mode{};
    tcgetattr(fd, &mode);
    char text[64];
    std::snprintf(text, sizeof text, "lflag=%#lx iflag=%#lx",
                  static_cast<unsigned long>(mode.c_lflag),
                  static_cast<unsigned long>(mode.c_iflag));
    return text;
}

// Runs inChild in a child process whose standard input, output and error are a new
// pseudo-terminal of the given size (none: the system's), gathers what the terminal shows until
// the child has ended and closed it, handing it to watch (if any) as it arrives, and notes the
// terminal's modes before the child starts (so it cannot change them first) and after its end.
template <class Child>
TerminalRun RunInTerminal(const winsize* size, const Watcher& watch, Child inChild) {
    TerminalRun run;
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, size) != 0) {
        return run;
    }
    run.before = LocalModes(master);
    const pid_t child = fork();
    if (child == 0) {
        close(master);
        login_tty(slave);
        inChild();
        _exit(127);
    }
    close(slave);
    if (child < 0) {
        close(master);
        return run;
    }
    bool watching = static_cast<bool>(watch);
    std::string& out = run.finished.out;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, -1) < 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break;  // the child has ended and closed the terminal
        }
        out.append(buffer, static_cast<std::size_t>(n));
        if (watching) {
            watching = watch(out, master);
        }
    }
    CollectEnd(child, &run.finished);
    run.after = LocalModes(master);
    close(master);
    return run;
}

}  // namespace

TerminalRun RunLumoInTerminal(const std::vector<std::string>& args, const Watcher& onOutput) {
    const PreparedCommand lumo(LumoCommand(args), "C.UTF-8");
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 40;
    return RunInTerminal(&size, onOutput, [&] { lumo.Exec(); });
}

TerminalRun RunLumoInTerminalBackground(const std::vector<std::string>& args) {
    const PreparedCommand lumo(LumoCommand(args), "C.UTF-8");
    return RunInTerminal(nullptr, Watcher(), [&] {
        // The session leader stays in the foreground; lumo runs in a group of its own.
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            lumo.Exec();
        }
        setpgid(job, job);
        int status = 0;
        waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            kill(job, SIGKILL);
            waitpid(job, &status, 0);
            _exit(STOPPED_BY_THE_TERMINAL);
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    });
}

}  // namespace lumo_test
