/*
 * Paints the boxes of the colour table dialog directly into their window device contexts: the
 * strip, the two marker bands, the grey ramp and the swatch. Each routine that takes a window
 * fetches its context, fills the inner rectangle that leaves the frame untouched, and releases the
 * context before returning. DrawMarker is the exception: it draws into a context its caller holds,
 * over an area the caller has already cleared. No drawing state is kept between calls, so a
 * changed stop shows only after its boxes are drawn again.
 */
#include "win/dialogs/colour_painting.h"

#include <algorithm>
#include <cmath>

#include "core/engine/colour_table.h"
#include "win/dialogs/colour_stops.h"
#include "win/workbench.h"

namespace {

// Client width and height of a box.
POINT ClientSize(HWND box) {
    RECT rc;
    GetClientRect(box, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

// LineTo leaves out its end point, so rows y0 to y1 - 1 are painted and adjoining bands can share
// an edge value.
void VerticalLine(HDC dc, int x, int y0, int y1) {
    MoveTo(dc, x, y0);
    LineTo(dc, x, y1);
}

void ClearArea(HDC dc, const RECT& area) {
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// A marker position in pixels. Stop positions have no range limit, so the product is kept
// inside the 16-bit coordinate range before it is truncated.
int MarkerX(double width, double p) {
    double x = std::trunc(width * p);
    if (!(x > -32768.0)) return -32768;  // also catches a position that is not a number
    if (x > 32767.0) return 32767;
    return static_cast<int>(x);
}

}  // namespace

RECT DrawingArea(HWND box) {
    POINT size = ClientSize(box);
    return {3, 9, size.x - 2, size.y - 2};
}

RECT MarkerArea(HWND band) {
    POINT size = ClientSize(band);
    return {3, MARKER_TOP, size.x - 2, size.y - 2};
}

void DrawColorStrip(HWND box, const COL* table) {
    HDC dc = GetDC(box);
    RECT area = DrawingArea(box);
    const int T = area.top;
    const int R = area.right;
    const int B = area.bottom;
    // With T = 9 and B = 48, q is 9.75 and the inner edges fall at 18, 28 and 38. The last band
    // runs to B, so rounding leaves no row unpainted.
    const double q = (B - T) * 0.25;
    const int q1 = T + static_cast<int>(std::trunc(q));
    const int q2 = T + static_cast<int>(std::trunc(2 * q));
    const int q3 = T + static_cast<int>(std::trunc(3 * q));
    for (int x = 3; x < R - 1; ++x) {
        COL col = ColorAt(table, static_cast<double>(x) / R);
        double k = 1 - col.a * (1.0 / 255);
        // Over black: the colour scaled by its opacity. Over white: plus the transparency,
        // each channel wrapping at 256.
        int r = LowByte(k * col.r);
        int g = LowByte(k * col.g);
        int b = LowByte(k * col.b);
        int a = LowByte(col.a);
        HPEN overBlack = CreatePen(PS_SOLID, 1, RGB(r, g, b));
        // A black colour with a = 51 gives 0 over black and 51 over white.
        HPEN overWhite = CreatePen(PS_SOLID, 1, RGB((r + a) % 256, (g + a) % 256, (b + a) % 256));
        HGDIOBJ old = SelectObject(dc, overBlack);
        VerticalLine(dc, x, T, q1);
        VerticalLine(dc, x, q2, q3);
        SelectObject(dc, overWhite);
        VerticalLine(dc, x, q3, B);
        VerticalLine(dc, x, q1, q2);
        // A pen must be out of the context before it can be deleted, and two are created for each
        // column.
        SelectObject(dc, old);
        DeleteObject(overBlack);
        DeleteObject(overWhite);
    }
    ReleaseDC(box, dc);
}

void DrawMarker(HDC dc, double p, RECT area, int style) {
    const WorkbenchResources& wb = Workbench();
    int h = area.bottom - area.top;
    // The offset is from the client edge, not area.left, which matches BandPosition: in a band 105
    // wide, p = 0.4 gives x = 40.
    int x = MarkerX(area.right - area.left, p);
    // A marker near either end is drawn whole, inside the area, rather than cut by its edge.
    const int lowest = area.left + h / 2, highest = area.right - 1 - h / 2;
    // std::clamp needs ordered bounds, so an area narrower than the marker skips it.
    if (lowest <= highest) x = std::clamp(x, lowest, highest);
    POINT corners[3] = {{x, area.top}, {x + h / 2, area.bottom - 1}, {x - h / 2, area.bottom - 1}};
    HGDIOBJ oldPen = SelectObject(dc, style == MARKER_PLAIN ? wb.hpenMarked : wb.hpenGrid);
    HGDIOBJ oldBrush =
        SelectObject(dc, style == MARKER_CURRENT ? GetStockObject(DKGRAY_BRUSH) : wb.hbrStrip);
    Polygon(dc, corners, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// The current stop is recognised by address; with an empty table the band is just cleared.
void DrawStopMarkers(HWND band, const COL* table, const COL* current) {
    HDC dc = GetDC(band);
    RECT area = MarkerArea(band);
    ClearArea(dc, area);
    for (const COL* stop = table; stop; stop = stop->next) {
        DrawMarker(dc, stop->pos, area, stop == current ? MARKER_CURRENT : MARKER_STOP);
    }
    ReleaseDC(band, dc);
}

void DrawAlphaStrip(HWND box) {
    HDC dc = GetDC(box);
    RECT area = DrawingArea(box);
    for (int x = 3; x < area.right; ++x) {
        int level = x % 256;
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(level, level, level));
        HGDIOBJ old = SelectObject(dc, pen);
        VerticalLine(dc, x, area.top, area.bottom);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    ReleaseDC(box, dc);
}

// v is a fraction of the width, such as 0.2 for an a of 51.
void DrawAlphaMarker(HWND band, double v) {
    HDC dc = GetDC(band);
    RECT area = MarkerArea(band);
    ClearArea(dc, area);
    DrawMarker(dc, v, area, MARKER_CURRENT);
    ReleaseDC(band, dc);
}

void DrawSwatch(HWND box, const COL* stop) {
    HDC dc = GetDC(box);
    RECT area = DrawingArea(box);
    if (stop) {
        HBRUSH brush = CreateSolidBrush(RGB(LowByte(stop->r), LowByte(stop->g), LowByte(stop->b)));
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    } else {
        ClearArea(dc, area);
    }
    ReleaseDC(box, dc);
}
