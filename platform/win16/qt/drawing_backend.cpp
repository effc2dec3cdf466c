// The one drawing backend: every pixel the layer draws is set here, with integer rules and
// no smoothing, so pictures are exact and identical on every screen.

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/win16/qt/gdi.h"
#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The pixels of 32-bit rows, reached without a detach check per pixel.
struct Pixels {
    explicit Pixels(QImage& image)
        : bits(image.bits()),
          stride(image.bytesPerLine()),
          width(image.width()),
          height(image.height()) {}
    bool Holds(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
    QRgb* Row(std::int64_t y) const { return reinterpret_cast<QRgb*>(bits + y * stride); }
    void Set(std::int64_t x, std::int64_t y, QRgb colour) const {
        if (Holds(x, y)) Row(y)[x] = colour;
    }
    uchar* bits;
    std::int64_t stride, width, height;
};

// A pen of `size` pixels sets the square of that side around the pixel.
inline void Plot(const Pixels& pixels, std::int64_t x, std::int64_t y, QRgb colour, int size) {
    if (size == 1) {
        pixels.Set(x, y, colour);
        return;
    }
    std::int64_t x0 = x - (size - 1) / 2, y0 = y - (size - 1) / 2;
    for (std::int64_t py = y0; py < y0 + size; ++py)
        for (std::int64_t px = x0; px < x0 + size; ++px) pixels.Set(px, py, colour);
}

QFont DefaultFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    // Glyphs fitted to the pixel grid, with whole-pixel advances: unfitted outlines drawn
    // without smoothing leave uneven gaps between letters ("Monochrom e").
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void Line(const Pixels& pixels, QPoint a, QPoint b, QRgb c, int width) {
    // Each step of the longer axis sets one pixel; the shorter axis follows the nearest
    // pixel of the ideal line. The end point itself is not drawn. Only the steps that can
    // land on the image are visited, so far-away end points cost nothing.
    std::int64_t dx = std::int64_t(b.x()) - a.x(), dy = std::int64_t(b.y()) - a.y();
    std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    if (width == 1 && pixels.Holds(a.x(), a.y()) && pixels.Holds(b.x(), b.y())) {
        // A thin line whose ends lie on the image has every pixel there: it walks the pixels
        // themselves, one step along the longer axis each, and one row or column along the
        // shorter one whenever the rule below carries.
        const std::int64_t rowStep = pixels.stride / std::int64_t(sizeof(QRgb));
        const std::int64_t majorStep = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? rowStep : -rowStep);
        const std::int64_t minorStep = xMajor ? rowStep : 1;
        const std::int64_t twoN = 2 * n, twoMinor = 2 * (xMajor ? dy : dx);
        QRgb* pixel = pixels.Row(a.y()) + a.x();
        std::int64_t remainder = n;
        for (std::int64_t i = 0; i < n; ++i) {
            *pixel = c;
            pixel += majorStep;
            remainder += twoMinor;
            const std::int64_t carry =
                std::int64_t(remainder >= twoN) - std::int64_t(remainder < 0);
            pixel += carry * minorStep;
            remainder -= carry * twoN;
        }
        return;
    }
    std::int64_t major0 = xMajor ? a.x() : a.y(), minor0 = xMajor ? a.y() : a.x();
    std::int64_t dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    std::int64_t limit = xMajor ? pixels.width : pixels.height;
    std::int64_t step = dMajor > 0 ? 1 : -1;
    // Steps i whose major coordinate major0 + step * i lies in [-width, limit + width).
    std::int64_t first = 0, last = n - 1;
    if (step > 0) {
        first = std::max(first, -width - major0);
        last = std::min(last, limit + width - 1 - major0);
    } else {
        first = std::max(first, major0 - (limit + width - 1));
        last = std::min(last, major0 + width);
    }
    if (first > last) return;
    // The shorter axis at step i is minor0 + floor((2 * i * dMinor + n) / (2 * n)), followed
    // step by step: the remainder moves by 2 * dMinor, at most 2 * n, so it needs at most one
    // carry per step.
    const std::int64_t twoN = 2 * n, twoMinor = 2 * dMinor;
    std::int64_t offset = 0, remainder = n;  // at step 0
    if (first > 0) {
        offset = FloorDiv(2 * first * dMinor + n, twoN);
        remainder = 2 * first * dMinor + n - offset * twoN;
    }
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = major0 + step * i;
        const std::int64_t minor = minor0 + offset;
        if (xMajor)
            Plot(pixels, major, minor, c, width);
        else
            Plot(pixels, minor, major, c, width);
        // The carry without a branch: it comes as the slope has it, not as a predictor would.
        remainder += twoMinor;
        const std::int64_t carry = std::int64_t(remainder >= twoN) - std::int64_t(remainder < 0);
        offset += carry;
        remainder -= carry * twoN;
    }
}

}  // namespace

void BackendLine(QImage& image, QPoint a, QPoint b, COLORREF colour, int width) {
    Line(Pixels(image), a, b, ToQRgb(colour), width);
}

void BackendPolyPolyline(QImage& image, const POINT* points, const DWORD* counts, DWORD polylines,
                         QPoint origin, COLORREF colour, int width) {
    const Pixels pixels(image);
    const QRgb c = ToQRgb(colour);
    for (DWORD i = 0; i < polylines; points += counts[i], ++i) {
        for (DWORD k = 1; k < counts[i]; ++k) {
            Line(pixels, QPoint(points[k - 1].x, points[k - 1].y) + origin,
                 QPoint(points[k].x, points[k].y) + origin, c, width);
        }
    }
}

void BackendFill(QImage& image, const QRect& rect, COLORREF colour) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    QRect r = rect & image.rect();
    if (r.isEmpty()) return;
    QRgb c = ToQRgb(colour);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + r.left(), row + r.right() + 1, c);
    }
}

void BackendFillRegion(QImage& image, const QRegion& region, COLORREF colour) {
    for (const QRect& r : region) BackendFill(image, r, colour);
}

void BackendPolygon(QImage& image, const std::vector<QPoint>& points, COLORREF colour) {
    // Alternate filling: a pixel is inside when its centre is, edges on the right and at the
    // bottom belonging to the outside.
    if (points.size() < 3) return;
    int top = points[0].y(), bottom = points[0].y();
    for (const QPoint& p : points) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height() - 1);
    QRgb c = ToQRgb(colour);
    std::vector<double> xs;
    for (int y = top; y <= bottom; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            QPoint p = points[i], q = points[(i + 1) % points.size()];
            if ((p.y() <= yc && yc < q.y()) || (q.y() <= yc && yc < p.y()))
                xs.push_back(p.x() + (yc - p.y()) * (q.x() - p.x()) / double(q.y() - p.y()));
        }
        std::sort(xs.begin(), xs.end());
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            int from = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
            int to = std::min(image.width(), static_cast<int>(std::ceil(xs[k + 1] - 0.5)));
            for (int x = from; x < to; ++x) row[x] = c;
        }
    }
}

void BackendCopy(QImage& dest, QPoint to, const QImage& src, const QRect& from) {
    QRect s = from & src.rect();
    if (s.isEmpty()) return;
    QPoint d = to + (s.topLeft() - from.topLeft());
    QRect target = QRect(d, s.size()) & dest.rect();
    if (target.isEmpty()) return;
    s = QRect(s.topLeft() + (target.topLeft() - d), target.size());
    QImage copy;
    const QImage* source = &src;
    if (&src == &dest) {
        copy = src.copy(s);
        source = &copy;
        s.moveTopLeft(QPoint(0, 0));
    }
    for (int row = 0; row < target.height(); ++row) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source->constScanLine(s.top() + row));
        QRgb* out = reinterpret_cast<QRgb*>(dest.scanLine(target.top() + row));
        std::memcpy(out + target.left(), in + s.left(), sizeof(QRgb) * std::size_t(target.width()));
    }
}

QRect BackendText(QImage& image, QPoint at, const QString& text, COLORREF colour,
                  COLORREF background, bool opaque) {
    QFont font = DefaultFont();
    QFontMetrics metrics(font);
    QRect box(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    if (opaque) painter.fillRect(box, QColor(ToQRgb(background)));
    painter.setPen(QColor(ToQRgb(colour)));
    painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), text);
    return box;
}

QSize TextExtent(const QString& text) {
    QFontMetrics metrics(DefaultFont());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

}  // namespace win16
