// Brushes: solid colours.

#include "platform/win16/qt/gdi.h"

using namespace win16;

// Makes a brush object that keeps only the low 24 bits of the colour, and returns the handle
// AddGdi gives for it.
HBRUSH CreateSolidBrush(COLORREF colour) {
    auto brush = std::make_shared<GdiObject>();
    brush->kind = GdiKind::Brush;
    brush->colour = colour & 0xFFFFFF;
    return AddGdi(brush);
}
