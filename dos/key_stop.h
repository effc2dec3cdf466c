#pragma once

// lumo's stop: a stop signal, or a key pressed on the terminal or in the preview window.

#include <chrono>

#include "platform/dos/keyboard.h"
#include "render/render_stop.h"

class KeyStop final : public RenderStop {
  public:
    explicit KeyStop(Keyboard& keyboard) : keyboard_(keyboard) {}

    // The stop signal, then the keyboard (at most once a millisecond) whether a key is waiting.
    StopReason AfterPixel() override;
    // The stop signal, then the keyboard.
    StopReason Now() override;

  private:
    // Whether a key is waiting, asked of the keyboard only when it is due.
    bool Pressed();

    Keyboard& keyboard_;
    bool asked_ = false;
    int pixels_ = 0;  // since the clock was last read
    std::chrono::steady_clock::time_point lastAsked_{};
};
