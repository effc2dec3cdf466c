#include "platform/dos/terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/dos/dos_platform_test_support.h"

namespace {

using lumo_test::ReadArrived;

// Leaving both modes itself, through exit(), or by a signal that ends the program.
enum class WayOut { Leave, Exit, Signal };

constexpr int NOT_IN_KEY_MODE = 3;

// In a child process: both modes on, then out the given way (raising the signal for Signal).
[[noreturn]] void RunChild(int slave, WayOut wayOut, int signal) {
    EnterKeyMode(slave);
    EnterFullScreen(slave);
    termios mode{};
    tcgetattr(slave, &mode);
    if ((mode.c_lflag & (ICANON | ECHO)) != 0 || !InKeyMode()) {
        _exit(NOT_IN_KEY_MODE);
    }
    switch (wayOut) {
        case WayOut::Leave:
            LeaveFullScreen();
            LeaveKeyMode();
            _exit(0);
        case WayOut::Exit:
            std::exit(0);
        case WayOut::Signal:
            raise(signal);
            break;
    }
    _exit(4);
}

TEST(TerminalTest, EveryWayOutRestoresTheTerminal) {
    struct Case {
        WayOut wayOut;
        int signal;  // 0: a normal exit with status 0
    };
    const Case cases[] = {{WayOut::Leave, 0},       {WayOut::Exit, 0},
                          {WayOut::Signal, SIGINT}, {WayOut::Signal, SIGTERM},
                          {WayOut::Signal, SIGHUP}, {WayOut::Signal, SIGPIPE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "way out " << static_cast<int>(c.wayOut) << ", signal " << c.signal);
        int master = -1, slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        termios before{};
        ASSERT_EQ(tcgetattr(slave, &before), 0);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunChild(slave, c.wayOut, c.signal);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.signal == 0) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
            EXPECT_EQ(WTERMSIG(status), c.signal) << "the signal still ends the program";
        }
        termios after{};
        ASSERT_EQ(tcgetattr(slave, &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag);

        const std::string shown = ReadArrived(master);
        const std::size_t on = shown.find("\x1b[?1049h");
        const std::size_t off = shown.find("\x1b[?1049l");
        ASSERT_NE(on, std::string::npos);
        ASSERT_NE(off, std::string::npos) << "the normal screen comes back";
        EXPECT_LT(on, off);
        EXPECT_NE(shown.find("\x1b[?25h", on), std::string::npos) << "the cursor is shown again";
        close(master);
        close(slave);
    }
}

// In a child process: both modes on, then Ctrl-Z's signal; once continued, exit status 0 when
// both modes are on again.
[[noreturn]] void StopAndContinue(int slave) {
    EnterKeyMode(slave);
    EnterFullScreen(slave);
    raise(SIGTSTP);
    termios mode{};
    tcgetattr(slave, &mode);
    const bool keyMode = (mode.c_lflag & (ICANON | ECHO)) == 0 && InKeyMode();
    const bool redraw = InFullScreen() && TakeScreenLost() && !TakeScreenLost();
    std::exit(keyMode && redraw ? 0 : 5);  // the exit handler leaves the modes
}

enum StopOutcome { STOP_AS_EXPECTED = 0, NOT_STOPPED = 10, MODES_KEPT_WHILE_STOPPED, NOT_RESUMED };

// In a child process that leads a session of its own: the program runs in a process group
// with its parent in the same session, so a stop signal does stop it (a group without such a
// parent would ignore it). Watches it stop and continue.
[[noreturn]] void WatchStop(int slave) {
    setsid();
    termios before{};
    tcgetattr(slave, &before);
    const pid_t program = fork();
    if (program == 0) {
        setpgid(0, 0);
        StopAndContinue(slave);
    }
    setpgid(program, program);
    int status = 0;
    waitpid(program, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) {
        _exit(NOT_STOPPED);
    }
    termios stopped{};
    tcgetattr(slave, &stopped);
    const bool modesBack = stopped.c_lflag == before.c_lflag;
    kill(program, SIGCONT);
    waitpid(program, &status, 0);
    if (!modesBack) {
        _exit(MODES_KEPT_WHILE_STOPPED);
    }
    _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? STOP_AS_EXPECTED : NOT_RESUMED);
}

TEST(TerminalTest, StoppedProgramLeavesTheTerminalItsModesUntilContinued) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WatchStop(slave);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), STOP_AS_EXPECTED);
    // Full screen on, off for the stop, on again, off at the end.
    const std::string shown = ReadArrived(master);
    const std::size_t on = shown.find("\x1b[?1049h");
    const std::size_t off = shown.find("\x1b[?1049l", on);
    const std::size_t again = shown.find("\x1b[?1049h", off);
    ASSERT_NE(off, std::string::npos);
    EXPECT_NE(again, std::string::npos);
    EXPECT_NE(shown.find("\x1b[?1049l", again), std::string::npos);
    close(master);
    close(slave);
}

TEST(TerminalTest, ModesNeedATerminal) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_FALSE(IsTerminal(fds[0]));
    EXPECT_FALSE(EnterKeyMode(fds[0]));
    EXPECT_FALSE(InKeyMode());
    EXPECT_FALSE(EnterFullScreen(fds[1]));
    TerminalSize size;
    EXPECT_FALSE(QueryTerminalSize(fds[1], &size));
    close(fds[0]);
    close(fds[1]);
}

TEST(TerminalTest, SizeComesFromTheTerminal) {
    int master = -1, slave = -1;
    winsize ws{};
    ws.ws_col = 132;
    ws.ws_row = 43;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    TerminalSize size;
    ASSERT_TRUE(QueryTerminalSize(slave, &size));
    EXPECT_EQ(size.columns, 132);
    EXPECT_EQ(size.rows, 43);
    close(master);
    close(slave);
}

}  // namespace
