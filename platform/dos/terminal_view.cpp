#include "platform/dos/terminal_view.h"

#include <cstdio>

#include "platform/dos/terminal.h"

namespace {

// The size assumed when the terminal reports none.
constexpr TerminalSize DEFAULT_SIZE{80, 25};

}  // namespace

std::unique_ptr<TerminalView> TerminalView::Open(int fd) {
    if (!EnterFullScreen(fd)) {
        return nullptr;
    }
    return std::unique_ptr<TerminalView>(new TerminalView(fd));
}

TerminalView::TerminalView(int fd)
    : fd_(fd), charset_(LocaleSpeaksUtf8() ? ConsoleCharset::Utf8 : ConsoleCharset::Bytes) {}

TerminalView::~TerminalView() { LeaveFullScreen(); }

void TerminalView::Show(const VgaScreen& screen) {
    TerminalSize size;
    if (!QueryTerminalSize(fd_, &size)) {
        size = DEFAULT_SIZE;
    }
    if (!InFullScreen()) {
        return;  // stopped and continued in the background: the screen is not ours
    }
    std::string text;
    if (picture_ == nullptr || size.columns != size_.columns || size.rows != size_.rows ||
        TakeScreenLost()) {
        // A new size (or the first picture) starts from an empty screen.
        size_ = size;
        picture_ = std::make_unique<TerminalPicture>(FitToTerminal(size), charset_);
        text = "\x1b[0m\x1b[2J";
    }
    text += picture_->Update(screen);
    std::fflush(stdout);
    WriteAll(fd_, text.data(), text.size());
}
