#include "platform/dos/terminal.h"

#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/stop_signal.h"

namespace {

const char FULL_SCREEN_ON[] = "\x1b[?1049h\x1b[?25l\x1b[2J";
const char FULL_SCREEN_OFF[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// What has to be undone. This is the one piece of process-wide state of the layer: the signal
// handlers and the exit handler must reach it, and they cannot be handed a pointer.
struct TerminalState {
    volatile sig_atomic_t keyMode = 0;
    int keyFd = -1;
    termios savedKeyMode{};  // the terminal's own modes, to go back to
    termios keyModeOn{};     // the modes of key mode, to take up again after a stop
    volatile sig_atomic_t fullScreen = 0;
    int screenFd = -1;
    volatile sig_atomic_t screenLost = 0;  // the full screen was left and entered anew
};

TerminalState& State() {
    static TerminalState state;
    return state;
}

// The signals that end the program by default and that a user or a closed pipe can send while
// the terminal is in one of its modes (SIGPIPE: lumo's output piped into a program that
// ended, such as head).
const int RESTORED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Only async-signal-safe calls: tcsetattr and write.
void RestoreAll() {
    TerminalState& state = State();
    if (state.keyMode) {
        tcsetattr(state.keyFd, TCSAFLUSH, &state.savedKeyMode);
        state.keyMode = 0;
    }
    if (state.fullScreen) {
        WriteAll(state.screenFd, FULL_SCREEN_OFF, sizeof FULL_SCREEN_OFF - 1);
        state.fullScreen = 0;
    }
}

void OnSignal(int signalNumber) {
    if (TakeStopSignal(signalNumber)) {
        return;  // the program finishes its work and ends by the signal itself
    }
    RestoreAll();
    // End the way the signal would have ended the program without us.
    RaiseByDefault(signalNumber);
}

bool InForeground(int fd) {
    const pid_t foreground = tcgetpgrp(fd);
    return foreground < 0 || foreground == getpgrp();
}

void OnStop(int);

void CatchStop() {
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
}

// Ctrl-Z: the terminal gets its own modes back while the program is stopped; when it is
// continued in the foreground, the modes are taken up again. Only async-signal-safe calls.
void OnStop(int) {
    TerminalState& state = State();
    const bool keyMode = state.keyMode != 0;
    const bool fullScreen = state.fullScreen != 0;
    RestoreAll();
    RaiseByDefault(SIGTSTP);  // the program stops here until it is continued
    CatchStop();
    // Continued in the background (the shell's bg), the terminal belongs to the foreground:
    // the modes stay off and no key counts.
    if (keyMode && InForeground(state.keyFd) &&
        tcsetattr(state.keyFd, TCSANOW, &state.keyModeOn) == 0) {
        state.keyMode = 1;
    }
    if (fullScreen && InForeground(state.screenFd)) {
        WriteAll(state.screenFd, FULL_SCREEN_ON, sizeof FULL_SCREEN_ON - 1);
        state.fullScreen = 1;
        state.screenLost = 1;
    }
}

}  // namespace

void RaiseByDefault(int signalNumber) {
    signal(signalNumber, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signalNumber);
}

void CatchEndingSignals() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    std::atexit(RestoreAll);
    for (int signalNumber : RESTORED_SIGNALS) {
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) {
            continue;  // a signal the caller chose to ignore stays ignored
        }
        struct sigaction action {};
        action.sa_handler = OnSignal;
        // A signal recorded as a request to stop must not break off the program's reads and
        // writes.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
    struct sigaction previous {};
    sigaction(SIGTSTP, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        CatchStop();
    }
}

namespace {

bool ContainsUtf8(const char* codeset) {
    if (codeset == nullptr) {
        return false;
    }
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
}

}  // namespace

void WriteAll(int fd, const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, text, length);
        if (n < 0 && errno == EINTR) {
            continue;  // a signal came before anything was written
        }
        if (n <= 0) {
            return;
        }
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

bool IsTerminal(int fd) { return isatty(fd) == 1; }

bool IsForegroundTerminal(int fd) {
    if (!IsTerminal(fd)) {
        return false;
    }
    // A terminal that is not the controlling terminal has no foreground to be left out of.
    return InForeground(fd);
}

bool LocaleSpeaksUtf8() {
    // Asked of a locale object of our own, so the program's locale stays "C" for its numbers.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
        return false;
    }
    const bool utf8 = ContainsUtf8(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return utf8;
}

bool QueryTerminalSize(int fd, TerminalSize* size) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
        return false;
    }
    size->columns = ws.ws_col;
    size->rows = ws.ws_row;
    return true;
}

bool EnterKeyMode(int fd) {
    TerminalState& state = State();
    if (state.keyMode) {
        return true;
    }
    termios mode{};
    if (!IsForegroundTerminal(fd) || tcgetattr(fd, &mode) != 0) {
        return false;
    }
    CatchEndingSignals();
    state.savedKeyMode = mode;
    state.keyFd = fd;
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    state.keyModeOn = mode;
    state.keyMode = 1;
    if (tcsetattr(fd, TCSANOW, &mode) != 0) {
        state.keyMode = 0;
        return false;
    }
    return true;
}

void LeaveKeyMode() {
    TerminalState& state = State();
    if (state.keyMode) {
        // TCSAFLUSH also drops what is left of the key that ended the run, so it does not
        // turn up at the shell prompt.
        tcsetattr(state.keyFd, TCSAFLUSH, &state.savedKeyMode);
        state.keyMode = 0;
    }
}

bool InKeyMode() { return State().keyMode != 0; }

bool InFullScreen() { return State().fullScreen != 0; }

bool TakeScreenLost() {
    TerminalState& state = State();
    const bool lost = state.screenLost != 0;
    state.screenLost = 0;
    return lost;
}

bool EnterFullScreen(int fd) {
    TerminalState& state = State();
    if (state.fullScreen) {
        return true;
    }
    if (!IsForegroundTerminal(fd)) {
        return false;
    }
    CatchEndingSignals();
    std::fflush(stdout);
    state.screenFd = fd;
    state.fullScreen = 1;
    WriteAll(fd, FULL_SCREEN_ON, sizeof FULL_SCREEN_ON - 1);
    return true;
}

void LeaveFullScreen() {
    TerminalState& state = State();
    if (state.fullScreen) {
        std::fflush(stdout);
        WriteAll(state.screenFd, FULL_SCREEN_OFF, sizeof FULL_SCREEN_OFF - 1);
        state.fullScreen = 0;
    }
}

void RestoreTerminal() { RestoreAll(); }
