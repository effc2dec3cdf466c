#include "win/dialogs/colour_painting.h"

#include <gtest/gtest.h>

#include <string>

#include "win/dialogs/dialog_test_support.h"
#include "win/resources/lumodlg.h"

namespace {

// The painting routines checked pixel by pixel on the boxes of a running colour dialog, whose
// table is one stop of (200, 100, 40) with a = 100: over black that is 1 - 100/255 of each
// channel, (121, 60, 24); over white the same plus 100, (221, 160, 124).
class ColourPaintingTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        object = MakeObject(TYPE_SPHERE);
        COL* stop = object->tex->cols;
        stop->r = 200;
        stop->g = 100;
        stop->b = 40;
        stop->a = 100;
    }
    // Runs the colour dialog on the object's table with check as its only step.
    template <class Fn>
    void Inspect(Fn check) {
        Check("Colortable", check);
        ClickButton("Colortable", IDC_COLOR_OK);
        EXPECT_EQ(Run(DLG_COLOR, COLORPARAMPROC, &object->tex->cols), 0);
    }
    static POINT ClientSize(HWND box) {
        RECT rc;
        GetClientRect(box, &rc);
        return {rc.right, rc.bottom};
    }
    ED_OBJ* object = nullptr;
};

const COLORREF OVER_BLACK = RGB(121, 60, 24);
const COLORREF OVER_WHITE = RGB(221, 160, 124);
const COLORREF OUTSIDE = 0xFFFFFFFF;  // no colour: a pixel the strip must not paint

// Rows 9 .. H - 3 in four bands split at 9 + trunc(q), 9 + trunc(2q), 9 + trunc(3q) with
// q = (H - 11) / 4: over black, over white, over black, over white. Columns 3 .. R - 2 with
// R = W - 2; nothing outside.
TEST_F(ColourPaintingTest, StripPaintsFourBandsInsideItsDrawingAreaOnly) {
    Inspect([](HWND d) {
        HWND strip = GetDlgItem(d, IDC_COLOR_STRIP);
        const POINT size = ClientSize(strip);
        const int T = 9, B = size.y - 2, R = size.x - 2;
        const double q = (B - T) * 0.25;
        const int split1 = T + int(q), split2 = T + int(2 * q), split3 = T + int(3 * q);
        ASSERT_LT(split1, split2);
        auto expected = [&](int y) {
            if (y < T || y >= B) return OUTSIDE;
            return (y < split1 || (y >= split2 && y < split3)) ? OVER_BLACK : OVER_WHITE;
        };
        for (int x : {3, R / 2, R - 2}) {
            for (int y = 0; y < size.y; ++y) {
                COLORREF seen = harness::Pixel(strip, x, y);
                if (expected(y) == OUTSIDE) {
                    EXPECT_NE(seen, OVER_BLACK) << "x " << x << " y " << y;
                    EXPECT_NE(seen, OVER_WHITE) << "x " << x << " y " << y;
                } else {
                    EXPECT_EQ(seen, expected(y)) << "x " << x << " y " << y;
                }
            }
        }
        for (int x : {2, R - 1}) {
            for (int y : {T, split1, B - 1}) {
                COLORREF seen = harness::Pixel(strip, x, y);
                EXPECT_NE(seen, OVER_BLACK) << "x " << x << " y " << y;
                EXPECT_NE(seen, OVER_WHITE) << "x " << x << " y " << y;
            }
        }
    });
}

// The ramp covers columns 3 .. W - 3 and rows 9 .. H - 3, each column in the grey of its own
// number; the swatch fills the same area with the current stop's colour.
TEST_F(ColourPaintingTest, RampAndSwatchFillExactlyTheirDrawingArea) {
    struct Case {
        int box;
        bool ramp;  // grey level of the column, else the stop's colour
    };
    const Case cases[] = {{IDC_COLOR_ALPHA_STRIP, true}, {IDC_COLOR_SWATCH, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Inspect([&](HWND d) {
            HWND box = GetDlgItem(d, c.box);
            const POINT size = ClientSize(box);
            ASSERT_LT(size.x, 256);  // so that each column's level is its number
            auto colour = [&](int x) { return c.ramp ? RGB(x, x, x) : RGB(200, 100, 40); };
            const int left = 3, top = 9, right = size.x - 3, bottom = size.y - 3;
            for (POINT p : {POINT{left, top}, POINT{right, top}, POINT{left, bottom},
                            POINT{right, bottom}, POINT{size.x / 2, size.y / 2}}) {
                EXPECT_EQ(harness::Pixel(box, p.x, p.y), colour(p.x)) << p.x << ", " << p.y;
            }
            for (POINT p : {POINT{left - 1, top}, POINT{right + 1, top}, POINT{left, top - 1},
                            POINT{left, bottom + 1}}) {
                EXPECT_NE(harness::Pixel(box, p.x, p.y), colour(p.x)) << p.x << ", " << p.y;
            }
        });
    }
}

// The triangle's tip is at trunc((right - left) * p) from the box's client edge, not from the
// rectangle's left; its base runs along bottom - 1 from x - h/2 to x + h/2. Outline and fill by
// style; the pen and brush selected before are selected again afterwards.
TEST_F(ColourPaintingTest, MarkerStylesAndPlace) {
    struct Case {
        int style;
        COLORREF outline, fill;
    };
    const Case cases[] = {{MARKER_PLAIN, RGB(180, 180, 180), RGB(170, 170, 170)},
                          {MARKER_STOP, RGB(50, 50, 50), RGB(170, 170, 170)},
                          {MARKER_CURRENT, RGB(50, 50, 50), RGB(64, 64, 64)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Inspect([&](HWND d) {
            HWND swatch = GetDlgItem(d, IDC_COLOR_SWATCH);
            const RECT area = {6, 9, 26, 29};  // 20 wide and high: tip at x 10, half base 10
            HDC dc = GetDC(swatch);
            HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
            HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
            SelectObject(dc, pen);
            SelectObject(dc, brush);
            DrawMarker(dc, 0.5, area, c.style);
            EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
            EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
            ReleaseDC(swatch, dc);
            DeleteObject(pen);
            DeleteObject(brush);

            const COLORREF background = RGB(200, 100, 40);
            EXPECT_EQ(harness::Pixel(swatch, 10, 9), c.outline) << "tip";
            EXPECT_EQ(harness::Pixel(swatch, 16, 9), background) << "right of the tip";
            EXPECT_EQ(harness::Pixel(swatch, 10, 22), c.fill) << "inside";
            EXPECT_EQ(harness::Pixel(swatch, 0, 28), c.outline) << "left base corner";
            EXPECT_EQ(harness::Pixel(swatch, 20, 28), c.outline) << "right base corner";
            EXPECT_EQ(harness::Pixel(swatch, 21, 28), background) << "past the base";
            EXPECT_EQ(harness::Pixel(swatch, 10, 29), background) << "below the base";
        });
    }
}

// Markers near either end of a band are drawn whole: the triangle of a stop at 0 or 1 keeps
// its base inside the marker area, as a stop in the middle does.
TEST_F(ColourPaintingTest, MarkersAtTheEndsAreDrawnWhole) {
    for (double p : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(p);
        Inspect([p](HWND d) {
            HWND band = GetDlgItem(d, IDC_COLOR_ALPHA_MARKERS);
            DrawAlphaMarker(band, p);
            RECT area = MarkerArea(band);
            const int base = area.bottom - 1, h = area.bottom - area.top;
            // The base's dark outline: its first and last column, and its length.
            int first = -1, last = -1;
            for (int x = 0; x < area.right + 2; ++x)
                if (harness::Pixel(band, x, base) == RGB(50, 50, 50)) {
                    if (first < 0) first = x;
                    last = x;
                }
            EXPECT_GE(first, area.left);
            EXPECT_LT(last, area.right);
            EXPECT_EQ(last - first, 2 * (h / 2));
            EXPECT_GE(h, 9) << "the marker is as high as the band leaves room for";
        });
    }
}

}  // namespace
