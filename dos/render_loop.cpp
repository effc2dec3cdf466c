#include "dos/render_loop.h"

#include <chrono>

#include "dos/picture_grid.h"
#include "dos/pixel_samples.h"
#include "platform/dos/stop_signal.h"

namespace {

// Asking the terminal whether a key is waiting is a system call that takes longer than tracing
// a simple pixel, so the keyboard is asked only when a millisecond has passed since it was last
// asked. Even the clock is read only after every KEY_CLOCK_PIXELS pixels: through the spatial
// index a pixel of a large scene costs a few hundred nanoseconds, of which a clock reading would
// take a tenth. A key still ends the run within a millisecond and a few pixels, and the first
// pixel always asks.
constexpr std::chrono::microseconds KEY_CHECK_INTERVAL{1000};
constexpr int KEY_CLOCK_PIXELS = 16;

class KeyCheck {
  public:
    explicit KeyCheck(Keyboard& keyboard) : keyboard_(keyboard) {}

    bool Pressed() {
        if (asked_ && ++pixels_ < KEY_CLOCK_PIXELS) {
            return false;
        }
        pixels_ = 0;
        const auto now = std::chrono::steady_clock::now();
        if (asked_ && now - lastAsked_ < KEY_CHECK_INTERVAL) {
            return false;
        }
        asked_ = true;
        lastAsked_ = now;
        return keyboard_.KeyPressed();
    }

  private:
    Keyboard& keyboard_;
    bool asked_ = false;
    int pixels_ = 0;  // since the clock was last read
    std::chrono::steady_clock::time_point lastAsked_{};
};

}  // namespace

RenderEnd RenderRows(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard) {
    KeyCheck key(keyboard);
    const SceneTracer tracer(job.scene, job.index);
    const PictureCamera camera = CameraOf(job.scene, job.width, job.aspect);
    for (int k = job.firstRow; k < job.height; ++k) {
        const int j = LineOfRow(k, job.height);
        const int y = LineOffset(j, job.height);
        for (int i = 0; i < job.width; ++i) {
            const VECTOR colour =
                PixelColour(tracer.context(), camera, ColumnOffset(i, job.width), y, job.samples);
            if (StopSignal() != 0) {
                return RenderEnd::Signalled;
            }
            if (key.Pressed()) {
                return RenderEnd::KeyPressed;
            }
            outputs.Pixel(i, j, colour);
        }
        if (!outputs.RowDone(k + 1)) {
            return RenderEnd::WriteFailed;
        }
    }
    return RenderEnd::Complete;
}

RenderEnd Render(const RenderJob& job, PictureOutputs& outputs, Keyboard& keyboard) {
    // One thread traces on a worker too, while this one waits for its rows and for a stop: so
    // a stop ends the tracing within a ray, however long a pixel takes.
    return RenderRowsInParallel(job, outputs, keyboard);
}
