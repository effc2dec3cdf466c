#include "win/tracer/pic_buffer.h"

void SetPicBuffer(HWND hwnd, HDC memDC, int width, int height) {
    HDC windowDC = GetDC(hwnd);
    HBITMAP picture = CreateCompatibleBitmap(windowDC, width, height);
    ReleaseDC(hwnd, windowDC);
    if (!picture) {
        MessageBox(0, "CreateCompatibleBitmap failed !", "SetPicBuffer", MB_TASKMODAL);
        return;
    }
    HBITMAP previous = SelectObject(memDC, picture);
    if (!previous) {
        MessageBox(0, "No old_bm at old_bm = SelectObject( New_hdc, New_BM )", "SetPicBuffer",
                   MB_TASKMODAL);
        // A memory context always holds a bitmap, so no previous one means the selection
        // failed (no memory context): the new bitmap is held by nobody and goes again.
        DeleteObject(picture);
        return;
    }
    DeleteObject(previous);
}

void FillBlack(HDC memDC, int width, int height, HBRUSH brush) {
    HRGN region = CreateRectRgn(0, 0, width, height);
    FillRgn(memDC, region, brush);
    DeleteObject(region);
}

void DeletePicture(HDC memDC) {
    // A bitmap cannot be deleted while a context holds it: swap in a one-pixel stand-in,
    // delete the context, then both bitmaps.
    HBITMAP spare = CreateCompatibleBitmap(memDC, 1, 1);
    HBITMAP picture = spare ? SelectObject(memDC, spare) : HBITMAP(0);
    DeleteDC(memDC);
    if (picture) DeleteObject(picture);
    if (spare) DeleteObject(spare);
}

void NewClientSizedPicture(HWND hwnd, TRACESTATE* state) {
    InvalidateRect(hwnd, nullptr, TRUE);
    RECT client;
    GetClientRect(hwnd, &client);
    state->width = static_cast<std::uint16_t>(client.right);
    state->height = static_cast<std::uint16_t>(client.bottom);
    SetPicBuffer(hwnd, state->memDC, state->width, state->height);
    FillBlack(state->memDC, state->width, state->height, GetStockObject(BLACK_BRUSH));
}
