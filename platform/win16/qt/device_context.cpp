// Device contexts: window contexts draw on the window's surface, memory contexts on the
// bitmap selected into them. Each keeps its pen, brush, position, viewport origin and text
// colours.

#include <utility>

#include "platform/win16/qt/gdi.h"
#include "platform/win16/qt/layer.h"

namespace win16 {

// Hands out drawing contexts by handle and finds the pixels each one draws on. FreshContext fills
// in the starting tools, then CreateWindowDc ties the context to a window or CreateCompatibleDC to
// a bitmap. Target later turns that tie into an image, and Touched reports the changed area of a
// window. The setters return the previous value, so that a caller can put it back.
HandleTable<DeviceContext, 10>& DcTable() {
    static HandleTable<DeviceContext, 10> table;
    return table;
}

DeviceContext* Dc(HDC dc) { return DcTable().Get(dc); }

static std::shared_ptr<DeviceContext> FreshContext() {
    auto dc = std::make_shared<DeviceContext>();
    dc->pen = StockObject(BLACK_PEN);
    dc->penObject = GdiTable().Share(dc->pen);
    dc->brush = StockObject(WHITE_BRUSH);
    dc->brushObject = GdiTable().Share(dc->brush);
    dc->font = StockObject(SYSTEM_FONT);
    return dc;
}

HDC CreateWindowDc(HWND hwnd) {
    auto dc = FreshContext();
    dc->hwnd = hwnd;
    return DcTable().Add(dc);
}

// Returns a pointer into the bitmap or the window's surface, so it must not be kept beyond the
// drawing call. The desktop, a dead window and a window without a surface give nullptr.
QImage* Target(DeviceContext& dc) {
    if (dc.memory) return dc.bitmapObject ? &dc.bitmapObject->image : nullptr;
    Window* w = LiveWindow(dc.hwnd);
    if (!w || dc.hwnd == WindowSystem().desktop || w->surface.isNull()) return nullptr;
    return &w->surface;
}

void Touched(DeviceContext& dc, const QRect& device) {
    // A memory context has no window to refresh; its pixels reach the screen when they are copied
    // to one.
    if (dc.memory || device.isEmpty()) return;
    if (Window* w = LiveWindow(dc.hwnd)) SurfaceChanged(*w, device);
}

}  // namespace win16

using namespace win16;

HDC GetDC(HWND hwnd) {
    if (hwnd && !LiveWindow(hwnd)) return 0;
    // A null window means the desktop, whose context holds state but has no image in Target.
    return CreateWindowDc(hwnd ? hwnd : WindowSystem().desktop);
}

int ReleaseDC(HWND, HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    // Memory contexts are refused here and end with DeleteDC.
    if (!dc || dc->memory) return 0;
    DcTable().Remove(hdc);
    return 1;
}

HDC CreateCompatibleDC(HDC) {
    auto dc = FreshContext();
    dc->memory = true;
    dc->bitmap = DefaultBitmap();
    dc->bitmapObject = GdiTable().Share(dc->bitmap);
    return DcTable().Add(dc);
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    if (!dc) return FALSE;
    DcTable().Remove(hdc);
    return TRUE;
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
    DeviceContext* dc = Dc(hdc);
    return dc ? PackPoint(std::exchange(dc->origin, QPoint(x, y))) : 0;
}

DWORD GetViewportOrg(HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    return dc ? PackPoint(dc->origin) : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = Dc(hdc);
    // The mask keeps the low 24 bits: 0x020000FF is stored as 0x0000FF.
    return dc ? std::exchange(dc->textColour, colour & 0xFFFFFF) : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = Dc(hdc);
    return dc ? std::exchange(dc->bkColour, colour & 0xFFFFFF) : 0;
}

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = Dc(hdc);
    // An unknown mode returns 0 and leaves the current one in force.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->bkMode, mode);
}
