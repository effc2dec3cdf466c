#pragma once

// Where traced pixels go, as the run settings ask: the preview, and the TGA file through a row
// buffer; after every row the progress line (only when not displaying) and the row write.
// Both render loops hand their pixels over here, row by row from the bottom, so the console
// text, the preview and the file come out the same whichever loop traced.

#include <cstdint>
#include <vector>

#include "core/picture/tga_writer.h"
#include "core/scene/records.h"
#include "dos/preview.h"
#include "platform/dos/console.h"

class PictureOutputs {
  public:
    // preview and file may be null (not displaying, no file).
    PictureOutputs(Console& console, int width, int height, Preview* preview, TgaWriter* file);

    // The pixel of column i on line j (0 = top) of the row being filled.
    void Pixel(int i, int j, VECTOR colour);
    // The row is complete; rowsDone counts it (1 for the bottom row). False when the file
    // write failed.
    bool RowDone(int rowsDone);

    Preview* preview() { return preview_; }

  private:
    Console& console_;
    int width_;
    int height_;
    Preview* preview_;
    TgaWriter* file_;
    // Three bytes per pixel and one pixel to spare, obtained once for the whole picture.
    std::vector<std::uint8_t> row_;
};
