/*
 * Checks the hierarchy window by pixels: each window test builds a scene straight in the records,
 * then compares the client area with a reference bitmap holding the expected lines. Records
 * changed this way reach the window only after a forced repaint or a sent CMD_REDRAW, and only the
 * latter also recomputes the scroll range. The fixture for long lists derives its expected lines
 * from the same scene and a given top line, so scrolling is checked by position and by picture. A
 * separate test covers the name functions without a window.
 */
#include "win/obj_hierarchy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "win/new_records.h"
#include "win/record_alloc.h"
#include "win/resources/lumodlg.h"
#include "win/win_test_support.h"
#include "win/window_walk.h"

namespace {

TEST(HierarchyNames, TypeAndFunctionNames) {
    const char* types[] = {"==> Undefined Object !", "Sphere", "Plane", "Quadric", "Tube", "Light",
                           "==> Undefined Object !"};
    for (std::uint16_t code = 0; code < 7; ++code) {
        EXPECT_STREQ(ObjectTypeName(code), types[code]) << code;
    }
    const char* functions[] = {"Monochrome",
                               "Chess",
                               "Stripes",
                               "Wood",
                               "Sine",
                               "Cosine",
                               "Noise",
                               "Turbulence",
                               "Mandelbrot",
                               "Chess 1",
                               "DNoise",
                               "Waves",
                               "==> Undefined Texture !"};
    for (std::uint16_t code = 0; code < 13; ++code) {
        EXPECT_STREQ(TextureFunctionName(code), functions[code]) << code;
    }
    // Without the high bit the code would be 3 and give "Wood", so this passes only while
    // FUNC_MASK keeps that bit.
    EXPECT_STREQ(TextureFunctionName(0x8003 & FUNC_MASK), "==> Undefined Texture !");
}

struct Line {
    int x, y;
    const char* text;
};

class HierarchyWindowTest : public WorkbenchTest {
  protected:
    HWND OpenHierarchy() {
        Choose(CMD_PROJECT_HIERARCHY);
        HWND hwnd = harness::FindTopWindow("ObjHierarchyClass", "Objecthierarchy[1.1]");
        EXPECT_NE(hwnd, 0);
        return hwnd;
    }
    void Repaint(HWND hwnd) {
        InvalidateRect(hwnd, nullptr, TRUE);
        harness::PumpUntilIdle();
    }
    // Compares the window with the grey background and the lines drawn by TextOut at their
    // places in a bitmap of the same size; returns how many pixels the lines changed there.
    int ExpectShows(HWND hwnd, const std::vector<Line>& lines) {
        RECT client;
        GetClientRect(hwnd, &client);
        HDC windowDc = GetDC(hwnd);
        HDC dc = CreateCompatibleDC(windowDc);
        // The bitmap is made from the window's DC because a new memory DC holds a monochrome
        // bitmap, and one compatible with it would have no colours to compare.
        HBITMAP bitmap = CreateCompatibleBitmap(windowDc, client.right, client.bottom);
        ReleaseDC(hwnd, windowDc);
        HGDIOBJ old = SelectObject(dc, bitmap);
        FillRect(dc, &client, GetStockObject(GRAY_BRUSH));
        const COLORREF ground = GetPixel(dc, 0, 0);
        for (const Line& l : lines) TextOut(dc, l.x, l.y, l.text, std::strlen(l.text));

        int ink = 0, mismatches = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                const COLORREF want = GetPixel(dc, x, y);
                // Ink is counted in the reference bitmap, not in the window. A result above 0
                // shows that the expected text left pixels there, so the match was not between two
                // blank areas.
                if (want != ground) ++ink;
                // The counter goes up only on a mismatch, and just the first three are reported
                // one by one; the total is checked after the loops.
                if (harness::Pixel(hwnd, x, y) != want && ++mismatches <= 3) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        // The bitmap has to leave the DC before DeleteObject, which fails on a bitmap still
        // selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return ink;
    }
};

TEST_F(HierarchyWindowTest, ListsTopLevelObjectsWithTheFunctionOfTheirFirstLayer) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    ED_OBJ* plane = NewObject(&scene->objects, TYPE_PLANE);
    // New objects go to the head of the list, so the sphere made second is shown first: its lines
    // are 0 and 1 (y = 5 and 25), the plane's 2 and 3 (y = 45 and 65).
    ED_OBJ* sphere = NewObject(&scene->objects, TYPE_SPHERE);
    ASSERT_TRUE(plane && sphere);
    plane->tex->func = FUNC_CHESS1;
    sphere->tex->func = FUNC_WOOD | DIST_NOISE;
    // Not listed: lights, operands and linked objects.
    ASSERT_NE(NewObject(&scene->lights, TYPE_LIGHT), nullptr);
    ED_OBJ* operand = NewObject(&sphere->operands, TYPE_QUADRIC);
    ASSERT_NE(operand, nullptr);
    operand->type |= OP_AND;
    ASSERT_NE(NewObject(&plane->linked, TYPE_TUBE), nullptr);
    // A second layer is not the one shown.
    ASSERT_NE(NewTexture(&sphere->tex->next, DefaultTexture()), nullptr);

    HWND hwnd = OpenHierarchy();
    harness::PumpUntilIdle();

    const int ink = ExpectShows(
        hwnd, {{5, 5, "Sphere"}, {40, 25, "Wood"}, {5, 45, "Plane"}, {40, 65, "Chess 1"}});
    EXPECT_GT(ink, 0);
}

TEST_F(HierarchyWindowTest, ObjectWithoutLayersTakesOneLineAndUnknownCodesSaySo) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    ED_OBJ* odd = NewObject(&scene->objects, TYPE_SPHERE);
    ED_OBJ* bare = NewObject(&scene->objects, TYPE_TUBE);
    ASSERT_TRUE(odd && bare);
    odd->type = 9;
    // The names end at index 11, so 12 is the first function code without one.
    odd->tex->func = 12;
    ReleaseTextureList(RecordAlloc(), &bare->tex);

    HWND hwnd = OpenHierarchy();
    harness::PumpUntilIdle();

    ExpectShows(
        hwnd,
        {{5, 5, "Tube"}, {5, 25, "==> Undefined Object !"}, {40, 45, "==> Undefined Texture !"}});
}

TEST_F(HierarchyWindowTest, ShowsNothingForLightsOnlyOrAfterClose) {
    HWND hwnd = OpenHierarchy();
    Choose(CMD_PROJECT_NEW);
    ASSERT_NE(NewObject(&Scene()->lights, TYPE_LIGHT), nullptr);
    Repaint(hwnd);
    EXPECT_EQ(ExpectShows(hwnd, {}), 0);

    ASSERT_NE(NewObject(&Scene()->objects, TYPE_SPHERE), nullptr);
    Repaint(hwnd);
    EXPECT_GT(ExpectShows(hwnd, {{5, 5, "Sphere"}, {40, 25, "Monochrome"}}), 0);

    harness::AnswerMessageBox(IDNO);  // the changed scene goes unsaved
    Choose(CMD_PROJECT_CLOSE);
    Repaint(hwnd);
    ExpectShows(hwnd, {});
}

// No Repaint is called here, so the expected pictures depend on the redraws that the commands
// themselves set off.
TEST_F(HierarchyWindowTest, FollowsNewOpenAndCloseWithoutBeingUncovered) {
    HWND hwnd = OpenHierarchy();
    Choose(CMD_PROJECT_NEW);
    ASSERT_NE(NewObject(&Scene()->objects, TYPE_TUBE), nullptr);
    const std::string path = TempPath("tube.sc");
    harness::AnswerFileDialog(path);
    Choose(CMD_PROJECT_SAVE);
    Choose(CMD_PROJECT_NEW);
    ExpectShows(hwnd, {});
    harness::AnswerFileDialog(path);
    Choose(CMD_PROJECT_OPEN);
    EXPECT_GT(ExpectShows(hwnd, {{5, 5, "Tube"}, {40, 25, "Monochrome"}}), 0);
    Choose(CMD_PROJECT_CLOSE);
    ExpectShows(hwnd, {});
}

class LongHierarchyTest : public HierarchyWindowTest {
  protected:
    void SetUp() override {
        // A fatal failure in the base SetUp returns from that function only; this macro also stops
        // here, before the window is used.
        ASSERT_NO_FATAL_FAILURE(HierarchyWindowTest::SetUp());
        hwnd = OpenHierarchy();
        Choose(CMD_PROJECT_NEW);
        for (int i = 0; i < 30; ++i) Add(i % 2 ? TYPE_PLANE : TYPE_SPHERE);
        Announce();
        RECT client;
        GetClientRect(hwnd, &client);
        bottom = client.bottom;
        right = client.right;
        // The same sum as the window's own count of whole lines: a client height of 300 gives (300
        // - 5) / 20 = 14. The 30 objects make 60 lines, so fewer than 60 visible lines leave
        // something to scroll.
        visible = (bottom - 5) / 20;
        ASSERT_GT(visible, 2);
        ASSERT_LT(visible, 60);
    }
    void Add(std::uint16_t type) { ASSERT_NE(NewObject(&Scene()->objects, type), nullptr); }
    // What the project does after a change of the scene.
    void Announce() {
        SendToClass("ObjHierarchyClass", WM_COMMAND, CMD_REDRAW, 0);
        harness::PumpUntilIdle();
    }
    int Last() {
        int low = -1, high = -1;
        GetScrollRange(hwnd, SB_VERT, &low, &high);
        EXPECT_EQ(low, 0);
        return high;
    }
    // The lines the window shows with `top` as its first one.
    std::vector<Line> From(int top) {
        std::vector<Line> lines;
        int line = 0;
        for (const ED_OBJ* o = Scene()->objects; o; o = o->next) {
            for (int part = 0; part < 2; ++part, ++line) {
                const int y = 5 + (line - top) * 20;
                if (y <= -20 || y >= bottom) continue;
                lines.push_back(part == 0 ? Line{5, y, ObjectTypeName(TypeCode(o->type))}
                                          : Line{40, y, "Monochrome"});
            }
        }
        return lines;
    }
    void ClickDownArrow() {
        // The scroll bar lies outside the client area, so its lower arrow is reached with an x
        // beyond the client's right edge.
        harness::Click(hwnd, right + 8, bottom - 3);
        harness::PumpUntilIdle();
    }

    HWND hwnd = 0;
    int bottom = 0, right = 0, visible = 0;
};

TEST_F(LongHierarchyTest, ScrollsByLinesAsFarAsTheLastLine) {
    EXPECT_EQ(Last(), 60 - visible);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
    ExpectShows(hwnd, From(0));
    ClickDownArrow();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 1);
    ExpectShows(hwnd, From(1));
    // The thumb let go at the end, as the scroll bar tells it.
    SendMessage(hwnd, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(1000, 0));
    harness::PumpUntilIdle();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), Last());
    ExpectShows(hwnd, From(Last()));
    ClickDownArrow();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), Last());
}

TEST_F(LongHierarchyTest, TheThumbDraggedToTheEndOfMoreThan65536LinesShowsTheLastLine) {
    // 2 lines an object: 80,060 lines, beyond what 16 bits of a position hold.
    for (int i = 0; i < 40000; ++i) Add(i % 3 ? TYPE_SPHERE : TYPE_TUBE);
    Announce();
    ASSERT_GT(Last(), 65536);
    // The position is 0, so the thumb sits just below the upper arrow and is gripped there; ending
    // below the window pushes it to the end of its track.
    harness::Drag(hwnd, right + 8, 16 + 3, right + 8, bottom + 40, 8);
    harness::PumpUntilIdle();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), Last());
    ExpectShows(hwnd, From(Last()));
    // Half way down the bar shows lines from the middle of the list, not from its top.
    harness::Drag(hwnd, right + 8, bottom - 16 - 3, right + 8, bottom / 2, 8);
    harness::PumpUntilIdle();
    EXPECT_GT(GetScrollPos(hwnd, SB_VERT), Last() / 4);
    EXPECT_LT(GetScrollPos(hwnd, SB_VERT), Last() * 3 / 4);
    ExpectShows(hwnd, From(GetScrollPos(hwnd, SB_VERT)));
}

TEST_F(LongHierarchyTest, KeepsItsPlaceWhileTheListStillReachesIt) {
    SendMessage(hwnd, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(10, 0));
    harness::PumpUntilIdle();
    Add(TYPE_TUBE);  // at the head: the lines move down under the window
    Announce();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 10);
    ExpectShows(hwnd, From(10));
    // A list that became shorter than the place shows its end; one that fits, its start.
    while (Scene()->objects->next->next)
        ReleaseObject(RecordAlloc(), &Scene()->objects, Scene()->objects);
    // Two objects are left, so the list has 2 * (visible / 2 + 4) lines and Last() is 8 for an
    // even visible, 7 for an odd one: below the old place of 10, yet still scrollable.
    for (int i = 0; i < visible / 2 + 2; ++i) Add(TYPE_SPHERE);
    Announce();
    EXPECT_LT(Last(), 10);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), Last());
    ExpectShows(hwnd, From(Last()));
    while (Scene()->objects->next)
        ReleaseObject(RecordAlloc(), &Scene()->objects, Scene()->objects);
    // One object makes two lines, which fit because SetUp demands more than two visible ones, so
    // the range shrinks to 0 and takes the position with it.
    Announce();
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
    ExpectShows(hwnd, From(0));
    harness::AnswerMessageBox(IDNO);
    Choose(CMD_PROJECT_CLOSE);
    EXPECT_EQ(Last(), 0);
}

}  // namespace
