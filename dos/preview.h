#pragma once

// The grey-scale preview of the picture on the VGA screen: a ramp of 64 grey levels over the
// 256 palette entries, a white frame around the picture area, and every traced pixel drawn at
// the screen centre plus its offsets, at the palette entry of its brightness.

#include "core/scene/records.h"
#include "platform/dos/vga_display.h"
#include "render/picture_view.h"

// The palette entry a colour is drawn with: each channel above 255 counts as 255, the index is
// sqrt(green^2 + blue^2 + red^2) truncated, and an index above 255 is drawn as 255 (so white,
// 441, is 255). A colour that is not a number draws as 0.
int BrightnessIndex(VECTOR colour);

struct FrameRect {
    int x1, y1, x2, y2;
    bool operator==(const FrameRect&) const = default;
};

// The frame of a w x h picture on a sw x sh screen: on the outermost pixels of the picture
// area, so the picture covers it as tracing proceeds. For even sizes this is
// ((sw - w)/2, (sh - h)/2) to ((w + sw)/2 - 1, (h + sh)/2 - 1); for odd sizes it follows the
// pixel placement, which puts the extra column and line right and below of the centre.
FrameRect PreviewFrame(int screenWidth, int screenHeight, int width, int height);

class Preview final : public PictureView {
  public:
    explicit Preview(VgaDisplay& display) : display_(display) {}

    // Mode 19, the grey ramp (entry i is grey i / 4 on the 0..63 scale), the frame in white.
    void SetUp(int width, int height);
    // The pixel of column i, line j of the picture.
    void Plot(int i, int j, VECTOR colour) override;
    // Shows what has been drawn (now, or when due).
    void Refresh(VgaDisplay::When when) override { display_.Refresh(when); }
    // Back to 80-column colour text mode with 43 rows.
    void End();

    KeyWindow* keyWindow() { return display_.keyWindow(); }

  private:
    VgaDisplay& display_;
    int width_ = 0;
    int height_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};
