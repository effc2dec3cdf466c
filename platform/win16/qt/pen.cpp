// Pens: one pixel wide (or wider) solid lines; PS_NULL draws nothing. Dashed and dotted
// styles draw solid.

#include "platform/win16/qt/gdi.h"

using namespace win16;

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > 6) return 0;
    auto pen = std::make_shared<GdiObject>();
    pen->kind = GdiKind::Pen;
    pen->style = style == PS_NULL ? PS_NULL : PS_SOLID;
    pen->width = std::max(width, 1);
    pen->colour = colour & 0xFFFFFF;
    return AddGdi(pen);
}
