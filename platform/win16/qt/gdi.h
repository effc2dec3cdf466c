#pragma once

// Internal GDI state: drawing objects (pens, brushes, bitmaps, regions, fonts), device
// contexts, and the drawing backend that every drawing call goes through.

#include <QImage>
#include <QRegion>
#include <memory>
#include <vector>

#include "platform/win16/qt/handle_table.h"
#include "platform/win16/win16.h"

namespace win16 {

enum class GdiKind { Pen, Brush, Bitmap, Region, Font };

struct GdiObject {
    GdiKind kind = GdiKind::Pen;
    bool stock = false;
    int style = 0;  // Pens: PS_*; brushes: 0 solid, 1 hollow.
    int width = 1;
    COLORREF colour = 0;
    QImage image;    // Bitmaps.
    QRegion region;  // Regions.
};

HandleTable<GdiObject, 11>& GdiTable();
GdiObject* Gdi(HGDIOBJ handle);
HGDIOBJ AddGdi(std::shared_ptr<GdiObject> object);
HGDIOBJ StockObject(int index);
HBITMAP DefaultBitmap();                           // The 1 x 1 bitmap of a fresh memory context.
bool BrushColour(HBRUSH brush, COLORREF* colour);  // False for the hollow brush.

struct DeviceContext {
    HWND hwnd = 0;  // Window contexts: the window.
    bool memory = false;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HBITMAP bitmap = 0;
    HFONT font = 0;
    std::shared_ptr<GdiObject> penObject, brushObject, bitmapObject;
    QPoint position;
    QPoint origin;  // Viewport origin in device pixels.
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

HandleTable<DeviceContext, 10>& DcTable();
DeviceContext* Dc(HDC dc);
HDC CreateWindowDc(HWND hwnd);
// The pixels a context draws on: the window's surface or the selected bitmap; null if none.
QImage* Target(DeviceContext& dc);
// After drawing into a window context: the screen shows the changed device rectangle.
void Touched(DeviceContext& dc, const QRect& device);

// The drawing backend: exact pixel rules on images.
void BackendLine(QImage& image, QPoint a, QPoint b, COLORREF colour, int width);
// BackendLine for every pair of consecutive points of each run (counts[i] points each), moved
// by origin.
void BackendPolyPolyline(QImage& image, const POINT* points, const DWORD* counts, DWORD polylines,
                         QPoint origin, COLORREF colour, int width);
void BackendFill(QImage& image, const QRect& rect, COLORREF colour);
void BackendFillRegion(QImage& image, const QRegion& region, COLORREF colour);
void BackendPolygon(QImage& image, const std::vector<QPoint>& points, COLORREF colour);
void BackendCopy(QImage& dest, QPoint to, const QImage& src, const QRect& from);
QRect BackendText(QImage& image, QPoint at, const QString& text, COLORREF colour,
                  COLORREF background, bool opaque);
QSize TextExtent(const QString& text);

}  // namespace win16
