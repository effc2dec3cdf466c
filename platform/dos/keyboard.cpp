#include "platform/dos/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include "platform/dos/terminal.h"

namespace {

// How long one wait for the terminal lasts while a window is open too, so the window's
// events are handled in between.
constexpr int SHARED_WAIT_MILLISECONDS = 20;

}  // namespace

Keyboard::Keyboard(int fd) : fd_(fd), terminal_(IsForegroundTerminal(fd)) {}

Keyboard::~Keyboard() { End(); }

void Keyboard::Begin() {
    if (terminal_) {
        EnterKeyMode(fd_);
    }
}

void Keyboard::End() {
    if (terminal_) {
        LeaveKeyMode();
    }
}

bool Keyboard::TerminalKeyWaiting(int timeoutMilliseconds) {
    // Keys count only in key mode: not before Begin, and not after the program was stopped and
    // continued in the background.
    if (!terminal_ || !InKeyMode()) {
        return false;
    }
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMilliseconds) <= 0) {
        return false;
    }
    if ((p.revents & POLLIN) != 0) {
        return true;
    }
    if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        terminal_ = false;  // hung up: no key will ever come from it
    }
    return false;
}

void Keyboard::ReadTerminalKey() {
    char bytes[64];
    const ssize_t n = read(fd_, bytes, sizeof bytes);
    if (n <= 0) {
        terminal_ = false;  // end of input or hang-up is no key press
        return;
    }
    // The rest of a multi-byte key arrives together with its first byte.
    while (TerminalKeyWaiting(0) && read(fd_, bytes, sizeof bytes) > 0) {
    }
}

bool Keyboard::KeyPressed() {
    if (window_ != nullptr && window_->KeyWaiting()) {
        return true;
    }
    return TerminalKeyWaiting(0);
}

bool Keyboard::ReadKey() {
    for (;;) {
        if (window_ != nullptr && window_->KeyWaiting()) {
            window_->TakeKey();
            return true;
        }
        if (terminal_ && InKeyMode()) {
            const int timeout = window_ != nullptr ? SHARED_WAIT_MILLISECONDS : -1;
            if (TerminalKeyWaiting(timeout)) {
                ReadTerminalKey();
                if (terminal_) {
                    return true;
                }
            }
        } else if (window_ != nullptr) {
            window_->WaitForEvents(SHARED_WAIT_MILLISECONDS);
        } else {
            return false;
        }
    }
}
