#include "win/tracer/pic_buffer.h"

#include <gtest/gtest.h>

#include "platform/win16/harness.h"
#include "win/resources/lumodlg.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/tracer_test_support.h"

namespace {

constexpr COLORREF OUTSIDE = 0xFFFFFFFF;  // GetPixel beyond the bitmap

class PicBuffer : public TracerTest {
  protected:
    // Opens a 10 x 8 tracer and traces the test scene into its picture, whose centre shows
    // the sphere.
    void TraceTheScene() {
        tracer = OpenTracer(10, 8);
        ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
        memDC = TraceStateOf(tracer)->memDC;
        centre = GetPixel(memDC, 5, 4);
        ASSERT_NE(centre, RGB(0, 0, 0));  // the sphere
    }

    HWND tracer = 0;
    HDC memDC = 0;
    COLORREF centre = 0;
};

// A bitmap that cannot be made is reported, and the picture stays as it was.
TEST_F(PicBuffer, KeepsTheOldPictureWhenNoBitmapCanBeMade) {
    ASSERT_NO_FATAL_FAILURE(TraceTheScene());

    harness::ClearShownDialogs();
    harness::AnswerMessageBox(IDOK);
    SetPicBuffer(tracer, memDC, 20000, 8);
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    EXPECT_EQ(harness::ShownDialogs()[0].text, "CreateCompatibleBitmap failed !");
    EXPECT_EQ(harness::ShownDialogs()[0].caption, "SetPicBuffer");
    EXPECT_EQ(harness::ShownDialogs()[0].style, UINT(MB_TASKMODAL));
    EXPECT_EQ(GetPixel(memDC, 5, 4), centre);
    EXPECT_EQ(GetPixel(memDC, 10, 0), OUTSIDE);

    // A new bitmap replaces the old one at its own size.
    SetPicBuffer(tracer, memDC, 4, 3);
    EXPECT_NE(GetPixel(memDC, 3, 2), OUTSIDE);
    EXPECT_EQ(GetPixel(memDC, 4, 0), OUTSIDE);
    EXPECT_EQ(GetPixel(memDC, 0, 3), OUTSIDE);
}

// A context that takes no bitmap (a window's own context, or none at all) is reported with the
// second message; the picture of the window stays as it was.
TEST_F(PicBuffer, ReportsAContextThatTakesNoBitmap) {
    ASSERT_NO_FATAL_FAILURE(TraceTheScene());

    HDC windowDC = GetDC(tracer);
    for (HDC target : {windowDC, HDC(0)}) {
        SCOPED_TRACE(target ? "window context" : "no context");
        harness::ClearShownDialogs();
        harness::AnswerMessageBox(IDOK);
        SetPicBuffer(tracer, target, 4, 3);
        ASSERT_EQ(harness::ShownDialogs().size(), 1u);
        EXPECT_EQ(harness::ShownDialogs()[0].text,
                  "No old_bm at old_bm = SelectObject( New_hdc, New_BM )");
        EXPECT_EQ(harness::ShownDialogs()[0].caption, "SetPicBuffer");
        EXPECT_EQ(harness::ShownDialogs()[0].style, UINT(MB_TASKMODAL));
    }
    ReleaseDC(tracer, windowDC);
    EXPECT_EQ(GetPixel(memDC, 5, 4), centre);
    // Still the 10 x 8 picture, not one of 4 x 3.
    EXPECT_NE(GetPixel(memDC, 9, 7), OUTSIDE);
    EXPECT_EQ(GetPixel(memDC, 10, 0), OUTSIDE);
}

TEST_F(PicBuffer, FillBlackFillsExactlyItsRectangle) {
    HWND tracer = OpenTracer(10, 8);
    HDC memDC = TraceStateOf(tracer)->memDC;
    FillBlack(memDC, 10, 8, GetStockObject(BLACK_BRUSH));
    FillBlack(memDC, 3, 2, GetStockObject(WHITE_BRUSH));
    struct Case {
        int x;
        int y;
        COLORREF colour;
    };
    const Case cases[] = {{0, 0, RGB(255, 255, 255)},
                          {2, 1, RGB(255, 255, 255)},
                          {3, 0, RGB(0, 0, 0)},
                          {0, 2, RGB(0, 0, 0)},
                          {9, 7, RGB(0, 0, 0)}};
    for (const Case& c : cases) EXPECT_EQ(GetPixel(memDC, c.x, c.y), c.colour) << c.x << "," << c.y;
}

}  // namespace
