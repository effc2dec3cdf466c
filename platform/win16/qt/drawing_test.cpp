// Pixel rules of the drawing calls, on memory contexts and on a window's surface.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

constexpr COLORREF RED = RGB(255, 0, 0), BLUE = RGB(0, 0, 255), BLACK = RGB(0, 0, 0);

// A 16 x 16 black bitmap in a memory context, with a red pen and a blue brush selected.
class Canvas {
  public:
    // The dc's own objects are kept as they are swapped out, so the destructor can put them back.
    // The tests count on the new bitmap reading black: a pixel that no call touched must show as
    // '.' in Row.
    Canvas() {
        dc = CreateCompatibleDC(0);
        bitmap = CreateCompatibleBitmap(dc, 16, 16);
        oldBitmap = SelectObject(dc, bitmap);
        pen = CreatePen(PS_SOLID, 1, RED);
        brush = CreateSolidBrush(BLUE);
        oldPen = SelectObject(dc, pen);
        oldBrush = SelectObject(dc, brush);
    }
    // The dc's first objects go back in before the deletions, since GDI objects must not be
    // deleted while a context still holds them. Only then is the dc itself deleted. This works
    // whatever pen a test has selected in the meantime, a stock one included.
    ~Canvas() {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldBitmap);
        DeleteObject(pen);
        DeleteObject(brush);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // The colours of a row as letters: . black, r red, b blue, ? other.
    std::string Row(int y, int from = 0, int to = 12) const {
        // Pixels are read with GetPixel in logical coordinates, so a viewport origin set on the dc
        // shifts the row being read. The end column `to` is left out: Row(1, 0, 6) gives six
        // letters, for x = 0 to 5.
        std::string s;
        for (int x = from; x < to; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            s += c == BLACK ? '.' : c == RED ? 'r' : c == BLUE ? 'b' : '?';
        }
        return s;
    }
    // The canvas owns dc, bitmap, pen and brush. A copy would delete the same handles a second
    // time, so loops over several canvases go through pointers.
    HDC dc;
    HBITMAP bitmap;
    // A test may replace this pen, provided it deletes the old one: the destructor deletes
    // whatever handle stands here at the end.
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ oldBitmap, oldPen, oldBrush;
};

TEST_F(LayerTest, LinesLeaveOutTheirEndPoint) {
    struct Case {
        POINT from, to;
        // Samples only, not the full list of pixels: those in `set` must be red after the line is
        // drawn, those in `clear` still black.
        std::vector<POINT> set, clear;
    };
    // Direction matters because the end point is left out: (2, 5) to (8, 5) sets x = 2 to 7, while
    // the way back sets x = 8 to 3. Equal ends give no steps and so no pixel. The last line has
    // 200000 steps, of which 16 land on the picture, and its coordinates do not fit in 16 bits.
    const Case cases[] = {
        {{2, 5}, {8, 5}, {{2, 5}, {7, 5}}, {{1, 5}, {8, 5}}},
        {{8, 5}, {2, 5}, {{8, 5}, {3, 5}}, {{2, 5}, {9, 5}}},
        {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {3, 3}}, {{4, 4}, {1, 0}}},
        {{5, 9}, {5, 2}, {{5, 9}, {5, 3}}, {{5, 2}, {5, 10}}},
        {{3, 3}, {3, 3}, {}, {{3, 3}}},
        {{-100000, 7}, {100000, 7}, {{0, 7}, {15, 7}}, {{0, 6}, {0, 8}}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        MoveTo(canvas.dc, c.from.x, c.from.y);
        LineTo(canvas.dc, c.to.x, c.to.y);
        for (POINT p : c.set)
            EXPECT_EQ(GetPixel(canvas.dc, p.x, p.y), RED)
                << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y << " at " << p.x
                << "," << p.y;
        for (POINT p : c.clear)
            EXPECT_EQ(GetPixel(canvas.dc, p.x, p.y), BLACK)
                << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y << " at " << p.x
                << "," << p.y;
    }
}

// A line of n steps along its longer axis sets, at step i = 0 .. n - 1, the pixel whose
// coordinate on the shorter axis is the start's plus floor((2 i d + n) / 2n), d being the
// shorter axis's difference: lines inside the picture, leaving it and passing it by alike.
TEST_F(LayerTest, LinesSetTheNearestPixelOfEachStep) {
    // The fixed seed gives the same 400 lines on every run, so a failure can be repeated. The
    // unsigned product wraps by definition, and the upper bits are used because the low bits of
    // such a generator repeat after short cycles.
    unsigned seed = 2024;
    bool inside = false;
    auto coordinate = [&] {
        seed = seed * 1103515245u + 12345u;
        // Every other line within the 16 x 16 picture, the others from -12 to 27 around it.
        return inside ? int((seed >> 16) % 16) : int((seed >> 16) % 40) - 12;
    };
    // C++ division rounds towards zero, so one is taken off when there is a remainder and the
    // signs differ. For d = -4, n = 4, i = 1 the rule divides -4 by 8: plain division gives 0, the
    // floor is -1.
    auto floorDiv = [](long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    for (int line = 0; line < 400; ++line) {
        inside = line % 2 == 0;
        // The lambda sees `inside` by reference, so the flag has to be set before these calls.
        // Braced lists are evaluated from left to right, which keeps the order of the four
        // coordinates fixed.
        const POINT a = {coordinate(), coordinate()}, b = {coordinate(), coordinate()};
        bool want[16][16] = {};
        const long dx = b.x - a.x, dy = b.y - a.y;
        const long n = std::max(std::labs(dx), std::labs(dy));
        const bool xMajor = std::labs(dx) >= std::labs(dy);
        for (long i = 0; i < n; ++i) {
            const long major =
                (xMajor ? a.x : a.y) + (xMajor ? (dx > 0 ? i : -i) : (dy > 0 ? i : -i));
            // From (0, 0) to (4, 2), n = 4 and d = 2, so y is floor(4/8), floor(8/8), floor(12/8),
            // floor(16/8), that is 0, 1, 1, 2. A tie goes to the larger coordinate: with d = -2
            // the values are 0, 0, -1, -1, so the mirrored line does not set the mirrored pixels.
            // Equal ends make n zero, but then the loop does not run and nothing is divided by
            // zero.
            const long minor =
                (xMajor ? a.y : a.x) + floorDiv(2 * i * (xMajor ? dy : dx) + n, 2 * n);
            const long x = xMajor ? major : minor, y = xMajor ? minor : major;
            // Steps off the picture are dropped without changing the others, so a line that enters
            // from outside must still follow the slope of its full length.
            if (x >= 0 && x < 16 && y >= 0 && y < 16) want[y][x] = true;
        }
        Canvas canvas;
        MoveTo(canvas.dc, a.x, a.y);
        LineTo(canvas.dc, b.x, b.y);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The whole picture is compared, so a pixel too many fails just as a missing one
                // does.
                ASSERT_EQ(GetPixel(canvas.dc, x, y) == RED, want[y][x])
                    << a.x << "," << a.y << " -> " << b.x << "," << b.y << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(LayerTest, LineToContinuesFromItsEndAndMoveToReportsTheOldPosition) {
    Canvas canvas;
    MoveTo(canvas.dc, 1, 1);
    LineTo(canvas.dc, 4, 1);
    LineTo(canvas.dc, 4, 4);
    EXPECT_EQ(canvas.Row(1, 0, 6), ".rrrr.");  // (4, 1) drawn by the second line.
    EXPECT_EQ(canvas.Row(4, 0, 6), "......");
    // MoveTo returns the position it replaces, x in the low word and y in the high word. It is the
    // end given to the last LineTo, (4, 4), although that pixel was not drawn.
    DWORD old = MoveTo(canvas.dc, 0, 0);
    EXPECT_EQ(LOWORD(old), 4);
    EXPECT_EQ(HIWORD(old), 4);
}

// Polyline and PolyPolyline set the pixels of MoveTo and LineTo, segment by segment, with
// the viewport origin, wide pens, far-away points and runs too short to draw; the current
// position stays where it was.
TEST_F(LayerTest, PolylinesSetThePixelsOfTheirLineToSegments) {
    const std::vector<POINT> points = {{1, 1},   {9, 3},     {9, 3},    {4, 14}, {-3, 6},
                                       {15, -2}, {7, 7},     {2, 12},   {12, 2}, {6, 6},
                                       {6, 6},   {-9000, 4}, {9000, 11}};
    // The counts must add up to the 13 points above. The first run holds (9, 3) twice, a segment
    // of no length; the runs of 1 and 0 points have no segment at all; the last one goes far
    // beyond the picture on both sides.
    const std::vector<DWORD> counts = {4, 1, 3, 0, 2, 3};
    for (int width : {1, 3}) {
        for (POINT origin : {POINT{0, 0}, POINT{3, -2}}) {
            Canvas lines, polylines, single;
            for (Canvas* c : {&lines, &polylines, &single}) {
                // The new pen is selected before the old one is deleted, so the dc does not hold a
                // deleted pen. Storing it in the canvas leaves its deletion to the destructor.
                HPEN wide = CreatePen(PS_SOLID, width, RED);
                SelectObject(c->dc, wide);
                DeleteObject(c->pen);
                c->pen = wide;
                SetViewportOrg(c->dc, origin.x, origin.y);
                MoveTo(c->dc, 5, 5);
            }
            std::size_t at = 0;
            for (DWORD n : counts) {
                for (DWORD k = 0; k < n; ++k) {
                    const POINT p = points[at + k];
                    // The reference picture: the first point of a run only moves, the others draw.
                    // The casts drop the results, so the two branches need not agree in type.
                    k == 0 ? (void)MoveTo(lines.dc, p.x, p.y) : (void)LineTo(lines.dc, p.x, p.y);
                }
                Polyline(single.dc, &points[at], static_cast<int>(n));
                at += n;
            }
            EXPECT_TRUE(PolyPolyline(polylines.dc, points.data(), counts.data(),
                                     static_cast<DWORD>(counts.size())));
            for (int y = -2; y < 18; ++y) {
                EXPECT_EQ(polylines.Row(y, -2, 18), lines.Row(y, -2, 18)) << width << " " << y;
                EXPECT_EQ(single.Row(y, -2, 18), lines.Row(y, -2, 18)) << width << " " << y;
            }
            for (Canvas* c : {&polylines, &single}) {
                // MoveTo serves here to read the position. It must still be the (5, 5) set before
                // drawing, in logical coordinates, whatever the viewport origin.
                const DWORD position = MoveTo(c->dc, 0, 0);
                EXPECT_EQ(LOWORD(position), 5);
                EXPECT_EQ(HIWORD(position), 5);
            }
        }
    }
    // The null pen draws nothing.
    Canvas canvas;
    // With the red pen the first segment, (1, 1) to (9, 3), would mark x = 1 and 2 in row 1, so an
    // empty row shows that the null pen was honoured. The call still reports success.
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(Polyline(canvas.dc, points.data(), 3));
    EXPECT_EQ(canvas.Row(1, 0, 12), "............");
}

TEST_F(LayerTest, RectangleOutlinesWithThePenFillsWithTheBrushAndLeavesRightAndBottom) {
    Canvas canvas;
    // The outline runs over x = 2 to 6 and y = 2 to 5, which leaves x = 3 to 5 and y = 3 to 4 for
    // the brush.
    Rectangle(canvas.dc, 2, 2, 7, 6);
    EXPECT_EQ(canvas.Row(1, 0, 9), ".........");
    EXPECT_EQ(canvas.Row(2, 0, 9), "..rrrrr..");
    EXPECT_EQ(canvas.Row(3, 0, 9), "..rbbbr..");
    EXPECT_EQ(canvas.Row(5, 0, 9), "..rrrrr..");
    EXPECT_EQ(canvas.Row(6, 0, 9), ".........");
}

TEST_F(LayerTest, RectangleWithTheNullPenIsOnePixelSmaller) {
    Canvas canvas;
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    Rectangle(canvas.dc, 2, 2, 7, 6);
    // The brush covers x = 2 to 5 and y = 2 to 4. The column x = 6 and the row y = 5, where a pen
    // would have drawn the right and bottom outline, stay untouched.
    EXPECT_EQ(canvas.Row(2, 0, 9), "..bbbb...");
    EXPECT_EQ(canvas.Row(4, 0, 9), "..bbbb...");
    EXPECT_EQ(canvas.Row(5, 0, 9), ".........");
}

TEST_F(LayerTest, PolygonFillsThePixelsWhoseCentresLieInside) {
    Canvas canvas;
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    const POINT triangle[] = {{0, 0}, {8, 0}, {0, 8}};
    Polygon(canvas.dc, triangle, 3);
    // The slanted edge is x + y = 8. In row 0 the centres lie at y = 0.5, where the edge is at x =
    // 7.5: pixels 0 to 6 are inside, and the centre of pixel 7, exactly on the edge, counts as
    // outside. In row 7 the edge is at 0.5, so even pixel 0 is left out.
    EXPECT_EQ(canvas.Row(0, 0, 9), "bbbbbbb..");
    EXPECT_EQ(canvas.Row(3, 0, 9), "bbbb.....");
    EXPECT_EQ(canvas.Row(7, 0, 9), ".........");
    // With the pen the outline joins every corner, the closing edge included.
    SelectObject(canvas.dc, canvas.pen);
    const POINT square[] = {{10, 10}, {14, 10}, {14, 14}, {10, 14}};
    Polygon(canvas.dc, square, 4);
    // Unlike Rectangle, the outline reaches x = 14 and y = 14, because the corners themselves are
    // pixels of the lines. The strings start at x = 9.
    EXPECT_EQ(canvas.Row(10, 9, 16), ".rrrrr.");
    EXPECT_EQ(canvas.Row(12, 9, 16), ".rbbbr.");
    EXPECT_EQ(canvas.Row(14, 9, 16), ".rrrrr.");
}

TEST_F(LayerTest, RegionsFillTheirRectangleAndTheViewportOriginMovesEverything) {
    Canvas canvas;
    HRGN region = CreateRectRgn(1, 1, 4, 3);
    FillRgn(canvas.dc, region, canvas.brush);
    EXPECT_EQ(canvas.Row(0, 0, 6), "......");
    EXPECT_EQ(canvas.Row(1, 0, 6), ".bbb..");
    EXPECT_EQ(canvas.Row(2, 0, 6), ".bbb..");
    EXPECT_EQ(canvas.Row(3, 0, 6), "......");

    DWORD old = SetViewportOrg(canvas.dc, 8, 8);
    EXPECT_EQ(old, 0u);
    FillRgn(canvas.dc, region, canvas.brush);  // Device (9, 9) to (11, 10).
    MoveTo(canvas.dc, -8, -3);
    LineTo(canvas.dc, -5, -3);         // Device (0, 5) to (2, 5).
    SetPixel(canvas.dc, -1, -1, RED);  // Device (7, 7).
    EXPECT_EQ(GetPixel(canvas.dc, -1, -1), RED);
    // With the origin back at zero, the reads below are in device coordinates. The old origin
    // comes back packed like a position, x in the low word.
    old = SetViewportOrg(canvas.dc, 0, 0);
    EXPECT_EQ(LOWORD(old), 8);
    EXPECT_EQ(HIWORD(old), 8);
    EXPECT_EQ(canvas.Row(9, 8, 13), ".bbb.");
    EXPECT_EQ(canvas.Row(5, 0, 4), "rrr.");
    EXPECT_EQ(GetPixel(canvas.dc, 7, 7), RED);
    DeleteObject(region);
}

TEST_F(LayerTest, BitBltCopiesARectangleClippedToBothBitmaps) {
    Canvas src, dest;
    // The colour of a source pixel names its place, so a pixel read in the destination tells where
    // it came from. The blue value 7 sets even the pixel from (0, 0) apart from untouched black.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) SetPixel(src.dc, x, y, RGB(x, y, 7));
    EXPECT_TRUE(BitBlt(dest.dc, 5, 6, 3, 2, src.dc, 1, 2, SRCCOPY));
    EXPECT_EQ(GetPixel(dest.dc, 5, 6), RGB(1, 2, 7));
    // Offset (2, 1) within the rectangle, so it comes from source (1 + 2, 2 + 1). The next two
    // reads lie just past its right and bottom edges.
    EXPECT_EQ(GetPixel(dest.dc, 7, 7), RGB(3, 3, 7));
    EXPECT_EQ(GetPixel(dest.dc, 8, 6), BLACK);
    EXPECT_EQ(GetPixel(dest.dc, 5, 8), BLACK);
    // Parts outside either bitmap are left out; the rest still arrives.
    EXPECT_TRUE(BitBlt(dest.dc, 14, 0, 5, 1, src.dc, 0, 0, SRCCOPY));
    // Of the five columns only 14 and 15 exist in the destination; column 15 must still get source
    // column 1.
    EXPECT_EQ(GetPixel(dest.dc, 15, 0), RGB(1, 0, 7));
    // The source's viewport origin shifts where it is read.
    SetViewportOrg(src.dc, 2, 2);
    BitBlt(dest.dc, 0, 12, 1, 1, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dest.dc, 0, 12), RGB(2, 2, 7));
}

TEST_F(LayerTest, TextLeavesEvenGapsBetweenTheLettersOfAWord) {
    // Words whose letters an unfitted font spaced unevenly ("Monochrom e", "Cosin e").
    for (const char* word : {"Monochrome", "Cosine", "Quadric", "Light", "Turbulence", "Sphere"}) {
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 16);
        HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT all{0, 0, 100, 16};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOut(dc, 0, 0, word, static_cast<int>(std::strlen(word)));
        std::vector<bool> inked;
        for (int x = 0; x < 100; ++x) {
            bool any = false;
            for (int y = 0; y < 16; ++y) any = any || GetPixel(dc, x, y) != RGB(255, 255, 255);
            inked.push_back(any);
        }
        // The handles are released before the first assertion, which would otherwise leave the
        // test without freeing them.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        const auto first = std::find(inked.begin(), inked.end(), true);
        // base() of the reverse search is one past the last inked column. With no ink at all,
        // first is the end and last the beginning, so the assertion also keeps the loop below from
        // running off the vector.
        const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
        ASSERT_LT(first, last) << word;
        int gap = 0, widest = 0;
        for (auto at = first; at != last; ++at) {
            // Counts the blank columns in a row and starts again at an inked one. White before and
            // after the word lies outside the range and does not count.
            gap = *at ? 0 : gap + 1;
            widest = std::max(widest, gap);
        }
        EXPECT_LE(widest, 2) << word;
    }
}

TEST_F(LayerTest, ObjectsSelectBackAndBitmapsReportTheirSize) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 13);
    HGDIOBJ first = SelectObject(dc, bitmap);
    EXPECT_NE(first, 0);  // A fresh memory context holds a bitmap of its own.
    // SelectObject returns the object it replaces. Putting the first bitmap back also frees the
    // new one from the dc, so that it can be deleted further down.
    EXPECT_EQ(SelectObject(dc, first), bitmap);
    BITMAP bm{};
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 20);
    EXPECT_EQ(bm.bmHeight, 13);
    HPEN pen = CreatePen(PS_SOLID, 1, RED);
    // A fresh context holds the stock black pen and white brush, which come back here as the
    // replaced objects.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), 0);  // A deleted handle names nothing.
    EXPECT_EQ(SelectObject(dc, bitmap), 0);
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // Stock objects stay.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(BLACK_BRUSH));
    DeleteObject(pen);
    DeleteDC(dc);
}

TEST_F(LayerTest, WindowContextsDrawWhatTheScreenShows) {
    HWND hwnd = MakeRecordingWindow(instance, 120, 120);
    harness::PumpUntilIdle();
    HDC dc = GetDC(hwnd);
    HPEN pen = CreatePen(PS_SOLID, 1, RED);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, 10, 20);
    LineTo(dc, 30, 20);
    // The second segment starts at the corner (70, 10), which the first leaves out, and ends at y
    // = 29, the last pixel checked below.
    const POINT corner[] = {{60, 10}, {70, 10}, {70, 30}};
    Polyline(dc, corner, 3);
    SetPixel(dc, 40, 41, BLUE);
    TextOut(dc, 5, 60, "Wood", 4);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    DeleteObject(pen);
    // The pixels are read through the window after its context was released, so the drawing must
    // outlast the context.
    EXPECT_EQ(harness::Pixel(hwnd, 10, 20), RED);
    EXPECT_EQ(harness::Pixel(hwnd, 29, 20), RED);
    EXPECT_EQ(harness::Pixel(hwnd, 30, 20), RGB(255, 255, 255));
    EXPECT_EQ(harness::Pixel(hwnd, 40, 41), BLUE);
    EXPECT_EQ(harness::Pixel(hwnd, 65, 10), RED);
    EXPECT_EQ(harness::Pixel(hwnd, 70, 29), RED);
    int dark = 0;
    // The box starts at the text's origin (5, 60). Asking only for more than ten exactly black
    // pixels keeps the check free of the precise letter shapes.
    for (int y = 60; y < 75; ++y)
        for (int x = 5; x < 40; ++x) dark += harness::Pixel(hwnd, x, y) == BLACK;
    EXPECT_GT(dark, 10);  // The letters, black on the white opaque background.
    EXPECT_EQ(harness::Pixel(hwnd, 80, 50), RGB(255, 255, 255));
}

}  // namespace
