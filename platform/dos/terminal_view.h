#pragma once

// Shows the screen on the terminal at an output file descriptor, in full-screen mode for the
// view's lifetime; the terminal's own screen comes back as it was when the view ends.

#include <memory>

#include "platform/dos/screen_view.h"
#include "platform/dos/terminal_picture.h"

class TerminalView final : public ScreenView {
  public:
    // Null when fd is not a terminal.
    static std::unique_ptr<TerminalView> Open(int fd);
    ~TerminalView() override;

    void Show(const VgaScreen& screen) override;

  private:
    explicit TerminalView(int fd);

    int fd_;
    ConsoleCharset charset_;
    TerminalSize size_{};
    std::unique_ptr<TerminalPicture> picture_;
};
