// Bitmaps: off-screen pictures made compatible with a context or loaded from resources.
// Every bitmap holds 24-bit colour, whatever context it was made for.

#include "platform/win16/qt/gdi.h"
#include "platform/win16/qt/layer.h"

using namespace win16;

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // A zero or negative size gives the 1 x 1 bitmap such a request yields on this platform.
    if (width <= 0 || height <= 0) width = height = 1;
    if (width > 16384 || height > 16384) return 0;
    auto bitmap = std::make_shared<GdiObject>();
    bitmap->kind = GdiKind::Bitmap;
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    if (bitmap->image.isNull()) return 0;
    bitmap->image.fill(Qt::black);
    return AddGdi(bitmap);
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
    const IMAGE_DATA* data = FindBitmapResource(name);
    if (!data) return 0;
    auto bitmap = std::make_shared<GdiObject>();
    bitmap->kind = GdiKind::Bitmap;
    bitmap->image = ImageFromData(*data, false);
    if (bitmap->image.isNull()) return 0;
    return AddGdi(bitmap);
}
