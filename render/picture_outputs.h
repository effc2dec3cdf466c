#pragma once

// Where traced pixels go, as the run settings ask: the preview (any picture view), and the
// picture file through a row buffer; after every row the progress line (only when not displaying)
// and the row write. Both render loops hand their pixels over here, row by row from the bottom, so
// the console text, the preview and the file come out the same whichever loop traced.

#include <cstdint>
#include <vector>

#include "core/picture/picture_file.h"
#include "core/scene/records.h"
#include "platform/dos/console.h"
#include "render/picture_view.h"

class PictureOutputs {
  public:
    // preview and file may be null (not displaying, no file).
    PictureOutputs(Console& console, int width, int height, PictureView* preview,
                   PictureFile* file);

    // The rows of a picture being continued that were finished before: counted as done and
    // shown in the preview as the file holds them, without progress lines.
    void ShowFinished(int rows);

    // The pixel of column i on line j (0 = top) of the row being filled.
    void Pixel(int i, int j, VECTOR colour);
    // The row is complete; rowsDone counts it (1 for the bottom row). False when the file
    // write failed.
    bool RowDone(int rowsDone);

    // A whole row traced elsewhere, given as the file's bytes (blue, green, red for each
    // pixel): shown, counted and written as Pixel and RowDone would have done it.
    bool Row(int rowsDone, const std::uint8_t* bgr);

    // The rows complete so far, from the bottom.
    int rowsDone() const { return rowsDone_; }

    PictureView* preview() { return preview_; }

  private:
    // The preview shows row k (0 = the bottom row) as the file's bytes give it.
    void ShowRow(int k, const std::uint8_t* bgr);
    bool Finish(int rowsDone, const std::uint8_t* bgr);

    Console& console_;
    int width_;
    int height_;
    PictureView* preview_;
    PictureFile* file_;
    int rowsDone_ = 0;
    // Three bytes per pixel and one pixel to spare, obtained once for the whole picture.
    std::vector<std::uint8_t> row_;
};
