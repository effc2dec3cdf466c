/*
 * Repaints the whole editor area with a background fill, then the optional grid box, then the
 * scene, either in a memory bitmap copied over by one BitBlt or directly on the window. Both ways
 * share FillArea and DrawContent. FillArea has to come first, or it would cover the drawing, and
 * it works from the corner origin, while DrawContent moves the origin to the centre and puts it
 * back.
 */
#include "win/editor/paint.h"

#include "win/editor/wireframe.h"
#include "win/workbench.h"

namespace {

void FillArea(HDC dc, int width, int height) {
    HRGN region = CreateRectRgn(0, 0, width, height);
    FillRgn(dc, region, Workbench().hbrEditor);
    DeleteObject(region);
}

void DrawContent(const EDITSTATE& state, HDC dc) {
    const int W = state.area.right, H = state.area.bottom;
    const DWORD oldOrigin = SetViewportOrg(dc, W / 2, H / 2);
    HGDIOBJ oldPen = SelectObject(dc, Workbench().hpenGrid);
    if (state.options & OPT_GRID) DrawGridBox(state, dc);
    DrawScene(state, dc);
    SelectObject(dc, oldPen);
    // LOWORD and HIWORD are unsigned; the casts to short restore the sign of a negative origin.
    SetViewportOrg(dc, short(LOWORD(oldOrigin)), short(HIWORD(oldOrigin)));
}

}  // namespace

void DrawGridBox(const EDITSTATE& state, HDC dc) {
    for (const GridFace& face : GRID_BOX) DrawGridSquare(state, dc, face.pos, face.rot);
}

void PaintEditor(HWND hwnd, const EDITSTATE& state) {
    const int W = state.area.right, H = state.area.bottom;
    HDC windowDc = GetDC(hwnd);
    if (state.options & OPT_DBLBUF) {
        HDC memoryDc = CreateCompatibleDC(windowDc);
        HBITMAP bitmap = CreateCompatibleBitmap(windowDc, W, H);
        if (memoryDc && bitmap) {
            HGDIOBJ oldBitmap = SelectObject(memoryDc, bitmap);
            FillArea(memoryDc, W, H);
            DrawContent(state, memoryDc);
            BitBlt(windowDc, 0, 0, W, H, memoryDc, 0, 0, SRCCOPY);
            // GDI does not delete a bitmap that is still selected into a device context, so the
            // old one goes back first.
            SelectObject(memoryDc, oldBitmap);
            DeleteDC(memoryDc);
            ReleaseDC(hwnd, windowDc);
            DeleteObject(bitmap);
            return;
        }
        // No bitmap (an empty area, or none to be had): paint straight onto the window.
        if (memoryDc) DeleteDC(memoryDc);
        if (bitmap) DeleteObject(bitmap);
    }
    FillArea(windowDc, W, H + 1);
    DrawContent(state, windowDc);
    ReleaseDC(hwnd, windowDc);
}
