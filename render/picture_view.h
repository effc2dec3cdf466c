#pragma once

// Where a program shows the picture while it is traced (lumo's preview on the VGA screen): the
// picture outputs draw every pixel into it.

#include "core/scene/records.h"
#include "platform/dos/vga_display.h"

class PictureView {
  public:
    virtual ~PictureView() = default;
    // The pixel of column i, line j (0 = top) of the picture.
    virtual void Plot(int i, int j, VECTOR colour) = 0;
    // Shows what has been drawn (now, or when due).
    virtual void Refresh(VgaDisplay::When when) = 0;
};
