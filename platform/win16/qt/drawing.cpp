// Drawing calls: positions are logical (the viewport origin is added), pixels are set by the
// backend with the platform's rules: a line excludes its end point, a rectangle its right
// and bottom edge.

#include <utility>

#include "platform/win16/qt/gdi.h"
#include "platform/win16/qt/layer.h"

using namespace win16;

namespace {

// Turns drawing calls on a context handle into backend calls on the context's image. Begin
// resolves the handle to a context and its target image; the call then adds the viewport origin,
// takes colours from the selected pen and brush or from its arguments, and passes device
// coordinates on. Calls that change pixels finish by giving Touched the affected rectangle,
// clipped to the image. The current position is kept in logical coordinates and is shared by
// MoveTo, MoveToEx and LineTo.
struct Drawing {
    DeviceContext* dc = nullptr;
    QImage* image = nullptr;
    explicit operator bool() const { return dc && image; }
};

Drawing Begin(HDC hdc) {
    Drawing d;
    d.dc = Dc(hdc);
    if (d.dc) d.image = Target(*d.dc);
    return d;
}

// On false the outputs stay unset, so callers must test the result before using colour or width.
bool PenColour(const DeviceContext& dc, COLORREF* colour, int* width) {
    if (!dc.penObject || dc.penObject->style == PS_NULL) return false;
    *colour = dc.penObject->colour;
    *width = dc.penObject->width;
    return true;
}

bool FillColour(const DeviceContext& dc, COLORREF* colour) {
    if (!dc.brushObject || dc.brushObject->style == 1) return false;
    *colour = dc.brushObject->colour;
    return true;
}

// Widening by the full pen width covers the square the backend sets around a pixel: (2, 5) to (8,
// 5) with width 1 gives columns 1 to 9 and rows 4 to 6.
QRect Span(QPoint a, QPoint b, int width) {
    return QRect(a, b).normalized().adjusted(-width, -width, width, width);
}

}  // namespace

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = Dc(hdc);
    return dc ? PackPoint(std::exchange(dc->position, QPoint(x, y))) : 0;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
    DeviceContext* dc = Dc(hdc);
    if (!dc) return FALSE;
    if (old) *old = POINT{dc->position.x(), dc->position.y()};
    dc->position = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    Drawing d = Begin(hdc);
    // Tests the context alone: without an image the position still has to move and the call
    // succeeds.
    if (!d.dc) return FALSE;
    QPoint from = d.dc->position + d.dc->origin;
    QPoint to = QPoint(x, y) + d.dc->origin;
    // The start was read above, before this overwrites it. The origin is left out, so a later
    // change of the viewport also shifts the start of the next line.
    d.dc->position = QPoint(x, y);
    COLORREF colour;
    int width;
    if (d && PenColour(*d.dc, &colour, &width)) {
        BackendLine(*d.image, from, to, colour, width);
        Touched(*d.dc, Span(from, to, width) & d.image->rect());
    }
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    // A negative count would turn into a huge DWORD and send the backend far past the points.
    if (count < 0) return FALSE;
    const DWORD counts[] = {static_cast<DWORD>(count)};
    return PolyPolyline(hdc, points, counts, 1);
}

// Neither reads nor moves the current position. Null arrays are accepted when there are no
// polylines, and a null pen or a missing image still counts as success.
BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polylines) {
    Drawing d = Begin(hdc);
    if (!d.dc || (polylines > 0 && (!points || !counts))) return FALSE;
    COLORREF colour;
    int width;
    if (!d || !PenColour(*d.dc, &colour, &width)) return TRUE;
    BackendPolyPolyline(*d.image, points, counts, polylines, d.dc->origin, colour, width);
    if (!d.dc->memory) {
        // The screen shows the rectangle of every point that starts or ends a line, widened
        // by the pen.
        QRect bounds;
        const POINT* run = points;
        // The step adds counts[i] before i advances, so counts 4, 1, 3 start their runs at points
        // 0, 4 and 5.
        for (DWORD i = 0; i < polylines; run += counts[i], ++i) {
            for (DWORD k = 0; counts[i] > 1 && k < counts[i]; ++k) {
                const QPoint p = QPoint(run[k].x, run[k].y) + d.dc->origin;
                bounds |= Span(p, p, width);
            }
        }
        Touched(*d.dc, bounds & d.image->rect());
    }
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Drawing d = Begin(hdc);
    if (!d) return FALSE;
    QPoint o = d.dc->origin;
    // Sorting the edges lets callers pass opposite corners in either order.
    int l = std::min(left, right) + o.x(), r = std::max(left, right) + o.x();
    int t = std::min(top, bottom) + o.y(), b = std::max(top, bottom) + o.y();
    COLORREF pen, fill;
    int width;
    bool outline = PenColour(*d.dc, &pen, &width);
    // QRect includes both corner points, hence the - 2: for 2, 2, 7, 6 the fill is columns 3 to 5
    // and rows 3 to 4 inside an outline.
    if (FillColour(*d.dc, &fill)) {
        // With the null pen the filled area is one pixel smaller to the right and bottom.
        QRect inner = outline ? QRect(QPoint(l + 1, t + 1), QPoint(r - 2, b - 2))
                              : QRect(QPoint(l, t), QPoint(r - 2, b - 2));
        BackendFill(*d.image, inner, fill);
    }
    // Without this test an empty rectangle would still get its one-pixel-wide left and right
    // edges.
    if (outline && r - l >= 1 && b - t >= 1) {
        BackendFill(*d.image, QRect(QPoint(l, t), QPoint(r - 1, t)), pen);
        BackendFill(*d.image, QRect(QPoint(l, b - 1), QPoint(r - 1, b - 1)), pen);
        BackendFill(*d.image, QRect(QPoint(l, t), QPoint(l, b - 1)), pen);
        BackendFill(*d.image, QRect(QPoint(r - 1, t), QPoint(r - 1, b - 1)), pen);
    }
    Touched(*d.dc, QRect(QPoint(l, t), QPoint(r - 1, b - 1)) & d.image->rect());
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    Drawing d = Begin(hdc);
    if (!d || !points || count < 2) return FALSE;
    std::vector<QPoint> device;
    QRect bounds;
    for (int i = 0; i < count; ++i) {
        device.push_back(QPoint(points[i].x, points[i].y) + d.dc->origin);
        bounds |= QRect(device.back(), QSize(1, 1));
    }
    COLORREF pen, fill;
    int width;
    // The fill comes first so that the outline lies on top of it.
    if (FillColour(*d.dc, &fill)) BackendPolygon(*d.image, device, fill);
    if (PenColour(*d.dc, &pen, &width)) {
        for (int i = 0; i < count; ++i) {
            // The modulo closes the figure. The end pixel a line omits is the first pixel of the
            // next edge, so no corner is missed.
            BackendLine(*d.image, device[i], device[(i + 1) % count], pen, width);
        }
    }
    Touched(*d.dc, bounds.adjusted(-2, -2, 2, 2) & d.image->rect());
    return TRUE;
}

int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    Drawing d = Begin(hdc);
    COLORREF colour;
    if (!d || !rect) return 0;
    // A brush without a colour paints nothing, yet the call reports success; 0 is kept for a
    // missing target or rectangle.
    if (!BrushColour(brush, &colour)) return 1;
    QRect r(QPoint(rect->left, rect->top) + d.dc->origin,
            QPoint(rect->right - 1, rect->bottom - 1) + d.dc->origin);
    BackendFill(*d.image, r, colour);
    Touched(*d.dc, r & d.image->rect());
    return 1;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    Drawing d = Begin(hdc);
    if (!d) return 0xFFFFFFFF;
    QPoint p = QPoint(x, y) + d.dc->origin;
    // The row is indexed directly below, so a point outside the image must be turned away here.
    if (!d.image->rect().contains(p)) return 0xFFFFFFFF;
    reinterpret_cast<QRgb*>(d.image->scanLine(p.y()))[p.x()] = ToQRgb(colour);
    Touched(*d.dc, QRect(p, QSize(1, 1)));
    // Clearing the top byte keeps a successful result distinct from the failure value 0xFFFFFFFF.
    return colour & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    Drawing d = Begin(hdc);
    if (!d) return 0xFFFFFFFF;
    QPoint p = QPoint(x, y) + d.dc->origin;
    if (!d.image->rect().contains(p)) return 0xFFFFFFFF;
    return ToColorRef(reinterpret_cast<const QRgb*>(d.image->constScanLine(p.y()))[p.x()]);
}

BOOL BitBlt(HDC hdest, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY,
            DWORD rop) {
    Drawing dest = Begin(hdest);
    Drawing src = Begin(hsrc);
    if (!dest || !src || rop != SRCCOPY) return FALSE;
    QPoint to = QPoint(x, y) + dest.dc->origin;
    QRect from(QPoint(srcX, srcY) + src.dc->origin, QSize(width, height));
    // Source and destination may be the same image; BackendCopy then reads from a temporary copy,
    // so overlapping areas come out right.
    BackendCopy(*dest.image, to, *src.image, from);
    Touched(*dest.dc, QRect(to, QSize(width, height)) & dest.image->rect());
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
    Drawing d = Begin(hdc);
    if (!d || !text || length < 0) return FALSE;
    QString s = QString::fromUtf8(text, length);
    // The given position is the top left of the text box, not the baseline; the box returned is
    // what gets reported as touched.
    QRect r = BackendText(*d.image, QPoint(x, y) + d.dc->origin, s, d.dc->textColour,
                          d.dc->bkColour, d.dc->bkMode == OPAQUE);
    Touched(*d.dc, r & d.image->rect());
    return TRUE;
}
