// The drawing-object table: stock objects, SelectObject, DeleteObject and GetObject.

#include <cstring>
#include <utility>

#include "platform/win16/qt/gdi.h"

namespace win16 {

// Pens, brushes, bitmaps, regions and fonts share one table and are reached through 16-bit
// handles. Stock objects are made on first request, and their handles are kept in statics for the
// rest of the run. SelectObject puts a handle into a device context and hands back the previous
// one, while DeleteObject takes a handle out of the table. Because objects are held by shared
// pointers, a deleted pen, brush or bitmap lives on while a context still has it selected.
HandleTable<GdiObject, 11>& GdiTable() {
    static HandleTable<GdiObject, 11> table;
    return table;
}

GdiObject* Gdi(HGDIOBJ handle) { return GdiTable().Get(handle); }

HGDIOBJ AddGdi(std::shared_ptr<GdiObject> object) { return GdiTable().Add(std::move(object)); }

namespace {

// Marks the object as stock, which makes DeleteObject leave it in the table.
std::shared_ptr<GdiObject> Make(GdiKind kind, int style, COLORREF colour) {
    auto o = std::make_shared<GdiObject>();
    o->kind = kind;
    o->style = style;
    o->colour = colour;
    o->stock = true;
    return o;
}

}  // namespace

HGDIOBJ StockObject(int index) {
    static HGDIOBJ stock[17] = {};
    if (index < 0 || index > 16) return 0;
    // The white brush has index 0, so a nonzero first slot means the whole set was already made.
    if (!stock[0]) {
        stock[WHITE_BRUSH] = AddGdi(Make(GdiKind::Brush, 0, RGB(255, 255, 255)));
        stock[LTGRAY_BRUSH] = AddGdi(Make(GdiKind::Brush, 0, RGB(192, 192, 192)));
        stock[GRAY_BRUSH] = AddGdi(Make(GdiKind::Brush, 0, RGB(128, 128, 128)));
        stock[DKGRAY_BRUSH] = AddGdi(Make(GdiKind::Brush, 0, RGB(64, 64, 64)));
        stock[BLACK_BRUSH] = AddGdi(Make(GdiKind::Brush, 0, RGB(0, 0, 0)));
        stock[NULL_BRUSH] = AddGdi(Make(GdiKind::Brush, 1, 0));
        stock[WHITE_PEN] = AddGdi(Make(GdiKind::Pen, PS_SOLID, RGB(255, 255, 255)));
        stock[BLACK_PEN] = AddGdi(Make(GdiKind::Pen, PS_SOLID, RGB(0, 0, 0)));
        stock[NULL_PEN] = AddGdi(Make(GdiKind::Pen, PS_NULL, 0));
        // Indices 9 and 15 get no object, so asking for either returns 0.
        for (int font = 10; font <= 16; ++font)
            if (font != 15) stock[font] = AddGdi(Make(GdiKind::Font, 0, 0));
    }
    return stock[index];
}

HBITMAP DefaultBitmap() {
    static HBITMAP bitmap = 0;
    if (!bitmap) {
        auto o = Make(GdiKind::Bitmap, 0, 0);
        o->image = QImage(1, 1, QImage::Format_RGB32);
        o->image.fill(Qt::black);
        bitmap = AddGdi(o);
    }
    return bitmap;
}

// On false, *colour is left as it was.
bool BrushColour(HBRUSH brush, COLORREF* colour) {
    GdiObject* o = Gdi(brush);
    if (!o || o->kind != GdiKind::Brush || o->style == 1) return false;
    *colour = o->colour;
    return true;
}

}  // namespace win16

using namespace win16;

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = Dc(hdc);
    // Takes a share, not a bare pointer, so the context can keep the object after its handle is
    // removed.
    std::shared_ptr<GdiObject> o = GdiTable().Share(object);
    if (!dc || !o) return 0;
    // The context keeps a share of the pen, brush or bitmap it holds; the previous one is returned.
    switch (o->kind) {
        case GdiKind::Pen:
            dc->penObject = o;
            return std::exchange(dc->pen, object);
        case GdiKind::Brush:
            dc->brushObject = o;
            return std::exchange(dc->brush, object);
        case GdiKind::Bitmap:
            if (!dc->memory) return 0;  // Only memory contexts hold bitmaps.
            dc->bitmapObject = o;
            return std::exchange(dc->bitmap, object);
        case GdiKind::Font:
            return std::exchange(dc->font, object);
        case GdiKind::Region:
            return 0;
    }
    return 0;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = Gdi(object);
    if (!o) return FALSE;
    // Reports success but removes nothing, since StockObject and DefaultBitmap go on handing out
    // the same handle.
    if (o->stock) return TRUE;
    // Contexts that still hold the object keep its data until they let go of it.
    GdiTable().Remove(object);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    GdiObject* o = Gdi(object);
    if (!o || o->kind != GdiKind::Bitmap || size <= 0) return 0;
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = o->image.width();
    bm.bmHeight = o->image.height();
    // Four bytes per pixel at 32 bits: a width of 10 gives 40.
    bm.bmWidthBytes = o->image.width() * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 32;
    bm.bmBits = nullptr;
    // A short buffer gets only the leading bytes: size 4 copies and returns 4. With a null buffer
    // the count is still returned.
    int n = std::min(size, static_cast<int>(sizeof bm));
    if (buffer) std::memcpy(buffer, &bm, static_cast<std::size_t>(n));
    return n;
}
