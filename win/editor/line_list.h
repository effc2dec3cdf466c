#pragma once

// The lines of a paint, gathered with their pens before they are drawn: each run of lines of
// one pen is handed to the layer in one PolyPolyline call, after one SelectObject. The pixels
// are those of MoveTo and LineTo for every line in the order added; a line that starts where
// the last one ended only continues its polyline, and one that ends where it starts, drawing
// nothing, is left out.
//
// Gathering needs no device context, so the lines of a paint can be gathered in parts side by
// side and drawn afterwards one part after another, in order.

#include <vector>

#include "platform/win16/win16.h"

class LineList {
  public:
    // Lines added from now on are drawn with this pen. Lines added before the first Select are
    // drawn with the pen the context has.
    void Select(HPEN pen);
    void Add(POINT from, POINT to);
    // Empties the list; its memory stays for the next lines.
    void Clear();
    // The bytes it holds for lines.
    std::size_t Capacity() const;

    // Draws everything in order: each pen is selected in its turn and stays selected after
    // the last one.
    void Draw(HDC dc) const;

  private:
    struct Run {
        HPEN pen;           // 0: the context's own
        std::size_t first;  // its first polyline in counts_
    };
    std::vector<POINT> points_;
    std::vector<DWORD> counts_;
    std::vector<Run> runs_;
};
