#pragma once

// The terminal the program runs in: its modes, its size and its character set.
//
// Two modes can be switched on while a run needs them: key mode (no echo, no line editing, so
// single key presses reach the program at once) and full-screen mode (the alternate screen with
// the cursor hidden, for the picture preview). Whatever was switched on is switched off again on
// every way out: by the Leave calls, at normal exit, and when SIGINT, SIGTERM, SIGHUP, SIGQUIT or
// SIGPIPE end the program (or, for the first three while stop_signal.h catches them, when the
// program ends by the signal after finishing its work). While Ctrl-Z (SIGTSTP) has the program
// stopped, the terminal has its own modes; continued in the foreground, the program takes its modes
// up again.

#include <cstddef>
#include <string>

// True when fd is a terminal.
bool IsTerminal(int fd);

// True when fd is a terminal and this program runs in its foreground (not as a background job
// of a shell, which the terminal stops as soon as it changes the terminal's modes or reads it).
bool IsForegroundTerminal(int fd);

// True when the locale's character set (LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool LocaleSpeaksUtf8();

struct TerminalSize {
    int columns = 0;
    int rows = 0;
};

// The size of the terminal at fd; false when fd is not a terminal or reports no size.
bool QueryTerminalSize(int fd, TerminalSize* size);

// Key mode on the terminal at fd: canonical input and echo off, signals (Ctrl-C) still on.
// Does nothing and returns false when fd is not a terminal in the foreground.
bool EnterKeyMode(int fd);
void LeaveKeyMode();
bool InKeyMode();

// Full-screen mode on the terminal at fd (output side): alternate screen, cursor hidden. Does
// nothing and returns false when fd is not a terminal in the foreground.
// Leaving resets the colours, shows the cursor and returns to the normal screen, which the
// terminal restores as it was.
bool EnterFullScreen(int fd);
void LeaveFullScreen();
bool InFullScreen();
// True once after full-screen mode was taken up again following a stop: the terminal shows an
// empty screen, and whatever was drawn must be drawn anew.
bool TakeScreenLost();

// Leaves every mode that is on. Safe to call at any time, also from a signal handler.
void RestoreTerminal();

// Writes the length bytes at text to fd, going on after a partial write or an interrupted one,
// until all are written or a write fails. Safe to call from a signal handler.
void WriteAll(int fd, const char* text, std::size_t length);

// Raises the signal with its default action, unblocked: for SIGTSTP the program stops there
// until it is continued, for the ending signals it ends. Safe to call from a signal handler.
void RaiseByDefault(int signalNumber);

// Installs the handlers that leave the modes on the way out (the Enter calls do it too) and
// that hand SIGINT, SIGTERM and SIGHUP to the stop requests of stop_signal.h while those are
// caught. Done once; signals ignored at that time stay ignored.
void CatchEndingSignals();
