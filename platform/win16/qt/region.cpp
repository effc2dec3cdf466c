// Regions: rectangles of pixels, filled with a brush.

#include "platform/win16/qt/gdi.h"

using namespace win16;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_shared<GdiObject>();
    region->kind = GdiKind::Region;
    // Corners may come in either order, and the far edges are excluded: 10,0,0,5 covers x 0 to 9
    // and y 0 to 4.
    QRect r(QPoint(std::min(left, right), std::min(top, bottom)),
            QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    // Equal edges still yield a handle, to an empty region.
    if (left != right && top != bottom) region->region = QRegion(r);
    return AddGdi(region);
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbrush) {
    DeviceContext* dc = Dc(hdc);
    GdiObject* region = Gdi(hrgn);
    COLORREF colour;
    if (!dc || !region || region->kind != GdiKind::Region) return FALSE;
    // With no colour to fill with, nothing is drawn; the call still succeeds if the brush handle
    // exists.
    if (!BrushColour(hbrush, &colour)) return Gdi(hbrush) != nullptr;
    QImage* image = Target(*dc);
    if (!image) return FALSE;
    // The shifted copy is in image coordinates; the region object itself keeps its own.
    QRegion device = region->region.translated(dc->origin);
    BackendFillRegion(*image, device, colour);
    Touched(*dc, device.boundingRect());
    return TRUE;
}
