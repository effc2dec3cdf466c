// Resources: the menus, dialogs, bitmaps and icons the program registers as data, looked up
// by name or number; icons and cursors.

#include <QCursor>

#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

// Each resource type gets its own table, so a menu and a dialog may share a name. The table is
// made on first use and therefore exists even when a static initialiser in another file registers
// something.
template <typename T>
std::map<std::string, const T*, NoCaseLess>& Table() {
    static std::map<std::string, const T*, NoCaseLess> table;
    return table;
}

// Icons and bitmaps are both IMAGE_DATA and would overwrite each other under the same name in
// Table<IMAGE_DATA>, so icons have a table of their own.
std::map<std::string, const IMAGE_DATA*, NoCaseLess>& Icons() {
    static std::map<std::string, const IMAGE_DATA*, NoCaseLess> icons;
    return icons;
}

HandleTable<IconObject, 8>& IconTable() {
    static HandleTable<IconObject, 8> table;
    return table;
}

template <typename T>
const T* Find(LPCSTR name) {
    // Without this check a null name would be looked up as number 0, under the key "#0".
    if (!name) return nullptr;
    auto it = Table<T>().find(ResourceKey(name));
    return it == Table<T>().end() ? nullptr : it->second;
}

}  // namespace

std::string ResourceKey(LPCSTR name) {
    auto value = reinterpret_cast<std::uintptr_t>(name);
    // A resource number travels in the pointer itself, as MAKEINTRESOURCE makes it, and must not
    // be read as text. Number 5 becomes "#5", the same key as the string "#5".
    if (value < 0x10000) return "#" + std::to_string(value);
    return name;
}

const MENUITEM_DATA* FindMenuResource(LPCSTR name) { return Find<MENUITEM_DATA>(name); }
const DIALOG_DATA* FindDialogResource(LPCSTR name) { return Find<DIALOG_DATA>(name); }
const IMAGE_DATA* FindBitmapResource(LPCSTR name) { return Find<IMAGE_DATA>(name); }
const ACCEL* FindAcceleratorResource(LPCSTR name) { return Find<ACCEL>(name); }
const IMAGE_DATA* FindIconResource(LPCSTR name) {
    if (!name) return nullptr;
    auto it = Icons().find(ResourceKey(name));
    return it == Icons().end() ? nullptr : it->second;
}

// Each character of a row is one pixel, its colour found through the legend. Pixels that no
// character sets keep the initial fill: clear if transparency was asked for, otherwise black. Data
// without a size or rows gives a null image.
QImage ImageFromData(const IMAGE_DATA& data, bool transparent) {
    if (data.width <= 0 || data.height <= 0 || !data.rows) return QImage();
    QImage image(data.width, data.height,
                 transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::black));
    for (int y = 0; y < data.height; ++y) {
        const char* row = data.rows[y];
        // A null row ends the picture early, and a row shorter than the width ends at its
        // terminator; the rest keeps the fill.
        if (!row) break;
        for (int x = 0; x < data.width && row[x]; ++x) {
            for (int k = 0; k < data.legendCount; ++k) {
                // The first legend entry with the character wins; a character without an entry
                // leaves its pixel as filled.
                if (data.legend[k].key != row[x]) continue;
                COLORREF c = data.legend[k].colour;
                // The alpha byte is set to full so that a coloured pixel is opaque in the ARGB
                // format.
                if (c != IMAGE_TRANSPARENT) image.setPixel(x, y, ToQRgb(c) | 0xFF000000u);
                break;
            }
        }
    }
    return image;
}

IconObject* IconOf(HANDLE handle) { return IconTable().Get(handle); }

}  // namespace win16

using namespace win16;

// The table stores the pointer, not a copy, so the data must outlive every lookup. Registering a
// name again replaces the earlier entry; a null name or null data is ignored. The other Register
// functions work the same way.
void RegisterMenuResource(LPCSTR name, const MENUITEM_DATA* items) {
    if (name && items) Table<MENUITEM_DATA>()[ResourceKey(name)] = items;
}
void RegisterDialogResource(LPCSTR name, const DIALOG_DATA* dialog) {
    if (name && dialog) Table<DIALOG_DATA>()[ResourceKey(name)] = dialog;
}
void RegisterDialogResource(int id, const DIALOG_DATA* dialog) {
    // The number is packed into a pointer and goes through the named form: 7 is stored under "#7".
    RegisterDialogResource(MAKEINTRESOURCE(id), dialog);
}
void RegisterBitmapResource(LPCSTR name, const IMAGE_DATA* bitmap) {
    if (name && bitmap) Table<IMAGE_DATA>()[ResourceKey(name)] = bitmap;
}
void RegisterIconResource(LPCSTR name, const IMAGE_DATA* icon) {
    if (name && icon) Icons()[ResourceKey(name)] = icon;
}
void RegisterAcceleratorResource(LPCSTR name, const ACCEL* entries) {
    if (name && entries) Table<ACCEL>()[ResourceKey(name)] = entries;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance) return 0;  // The program registers no cursors of its own.
    // A cursor is created once per key and its handle reused, so repeated loads do not fill the
    // handle table.
    static std::map<std::string, HCURSOR> loaded;
    std::string key = ResourceKey(name);
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    // Qt::ArrowCursor is 0, so "no match" needs a negative value.
    int shape = -1;
    if (key == ResourceKey(IDC_ARROW)) shape = Qt::ArrowCursor;
    if (key == ResourceKey(IDC_IBEAM)) shape = Qt::IBeamCursor;
    if (key == ResourceKey(IDC_WAIT)) shape = Qt::WaitCursor;
    if (key == ResourceKey(IDC_CROSS)) shape = Qt::CrossCursor;
    if (shape < 0) return 0;
    auto cursor = std::make_shared<IconObject>();
    cursor->cursorShape = shape;
    return loaded[key] = IconTable().Add(cursor);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    auto icon = std::make_shared<IconObject>();
    if (!instance) {
        std::string key = ResourceKey(name);
        // The known system icons are all the same opaque white square of 32 by 32 pixels; other
        // names give 0. Unlike LoadCursor, each successful load adds a new handle.
        if (key != ResourceKey(IDI_APPLICATION) && key != ResourceKey(IDI_HAND) &&
            key != ResourceKey(IDI_QUESTION) && key != ResourceKey(IDI_EXCLAMATION) &&
            key != ResourceKey(IDI_ASTERISK))
            return 0;
        icon->image = QImage(32, 32, QImage::Format_ARGB32);
        icon->image.fill(QColor(255, 255, 255));
        return IconTable().Add(icon);
    }
    const IMAGE_DATA* data = FindIconResource(name);
    if (!data) return 0;
    icon->image = ImageFromData(*data, true);
    return IconTable().Add(icon);
}

// Only the handle is recorded here, so that the next call can return it; the first call returns 0.
HCURSOR SetCursor(HCURSOR cursor) {
    static HCURSOR current = 0;
    HCURSOR old = current;
    current = cursor;
    return old;
}
