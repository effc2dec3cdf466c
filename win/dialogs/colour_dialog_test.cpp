#include "win/dialogs/colour_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/engine/colour_table.h"
#include "core/scene/scene_file.h"
#include "testing/colour_stops.h"
#include "testing/workbench/record_room.h"
#include "win/dialogs/colour_painting.h"
#include "win/dialogs/custom_colours.h"
#include "win/dialogs/dialog_test_support.h"
#include "win/resources/lumodlg.h"

namespace {

using lumo_test::Stop;

class ColourDialogTest : public DialogTest {
  protected:
    // The table of a new object's first layer, replaced by the given stops.
    COL** Table(const std::vector<Stop>& stops) {
        ED_OBJ* o = MakeObject(TYPE_SPHERE);
        COL** table = &o->tex->cols;
        ReleaseList(RecordAlloc(), table);
        lumo_test::AppendStops(RecordAlloc(), table, stops);
        return table;
    }
    int RunColour(COL** table) { return Run(DLG_COLOR, COLORPARAMPROC, table); }

    // A point of a marker band in the dialog's client coordinates, near table position v,
    // inside the band's marker area.
    static POINT BandPoint(HWND dialog, int bandId, double v) {
        const RECT band = PlacedRect(dialog, bandId);
        return {int(std::lround(v * (band.right - band.left - 5))), band.top + 11};
    }
    // The table position BandPosition gives for a dialog x on that band.
    static double PositionOf(HWND dialog, int bandId, int x) {
        RECT rc;
        GetClientRect(GetDlgItem(dialog, bandId), &rc);
        return double(x) / (rc.right - 5);
    }
    // Queues a press near v on the colour markers and records the position it stands for.
    static void PressMarkers(double v, double* pressed, UINT keys = 0) {
        harness::QueueStep([=] {
            HWND d = Dialog("Colortable");
            POINT p = BandPoint(d, IDC_COLOR_MARKERS, v);
            if (pressed) *pressed = PositionOf(d, IDC_COLOR_MARKERS, p.x);
            harness::Click(d, p.x, p.y, keys);
        });
    }
    static std::vector<double> Positions(const COL* t) {
        std::vector<double> p;
        for (; t; t = t->next) p.push_back(t->pos);
        return p;
    }
};

// The strip shows the table in four bands: the first and third over black, the second and
// fourth over white.
TEST_F(ColourDialogTest, StripShowsATwoStopTableOverBlackAndOverWhite) {
    COL** table = Table({{0, 255, 0, 100, 0}, {1, 0, 255, 100, 255}});
    std::vector<COLORREF> seen, expected;
    Check("Colortable", [&](HWND d) {
        HWND strip = GetDlgItem(d, IDC_COLOR_STRIP);
        RECT rc;
        GetClientRect(strip, &rc);
        const int T = 9, R = rc.right - 2, B = rc.bottom - 2;
        const double q = (B - T) * 0.25;
        const int edges[5] = {T, T + int(q), T + int(2 * q), T + int(3 * q), B};
        for (int x : {3, R / 3, R / 2, R - 2}) {
            COL c = ColorAt(*table, double(x) / R);
            double k = 1 - c.a / 255;
            int black[3] = {int(k * c.r) % 256, int(k * c.g) % 256, int(k * c.b) % 256};
            int a = int(c.a);
            for (int band = 0; band < 4; ++band) {
                bool overWhite = band % 2 == 1;
                int add = overWhite ? a : 0;
                expected.push_back(
                    RGB((black[0] + add) % 256, (black[1] + add) % 256, (black[2] + add) % 256));
                seen.push_back(harness::Pixel(strip, x, (edges[band] + edges[band + 1]) / 2));
            }
        }
    });
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    ASSERT_EQ(seen.size(), 16u);
    EXPECT_EQ(seen, expected);
    EXPECT_NE(expected[4], expected[5]);  // transparency shows as a difference of the bands
}

TEST_F(ColourDialogTest, InsertBetweenBlackAndWhiteGivesTheGreyTheStripShows) {
    COL** table = Table({{0, 0, 0, 0, 0}, {1, 255, 255, 255, 0}});
    ClickButton("Colortable", MODE_INSERT);
    double v = 0;
    PressMarkers(0.4, &v);
    std::string red;
    UINT moveChecked = 0;
    COLORREF stripPixel = 0;
    Check("Colortable", [&](HWND d) {
        red = FieldText(d, IDC_COLOR_R);
        moveChecked = IsDlgButtonChecked(d, MODE_MOVE);
        HWND strip = GetDlgItem(d, IDC_COLOR_STRIP);
        RECT rc;
        GetClientRect(strip, &rc);
        stripPixel = harness::Pixel(strip, int(v * (rc.right - 2)), 11);
    });
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);

    ASSERT_EQ(Positions(*table), (std::vector<double>{0, v, 1}));
    const COL* inserted = (*table)->next;
    EXPECT_DOUBLE_EQ(inserted->r, 255 * v);
    EXPECT_EQ(inserted->g, inserted->r);
    EXPECT_EQ(inserted->a, 0);
    EXPECT_EQ(red, Shown(inserted->r));  // the new stop is the current one
    EXPECT_EQ(moveChecked, UINT(BST_CHECKED));
    EXPECT_NEAR(GetRValue(stripPixel), inserted->r, 2.0);
}

// Deleting a middle stop selects its predecessor; deleting the first selects the new first.
TEST_F(ColourDialogTest, DeleteSelectsTheNeighbour) {
    struct Case {
        double press;
        std::vector<double> left;
        const char* currentRed;
    };
    const Case cases[] = {{0.51, {0, 1}, "10.0000"}, {0.03, {0.5, 1}, "20.0000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        COL** table = Table({{0, 10, 0, 0, 0}, {0.5, 20, 0, 0, 0}, {1, 30, 0, 0, 0}});
        ClickButton("Colortable", MODE_DELETE);
        PressMarkers(c.press, nullptr);
        std::string red;
        UINT moveChecked = 0;
        Check("Colortable", [&](HWND d) {
            red = FieldText(d, IDC_COLOR_R);
            moveChecked = IsDlgButtonChecked(d, MODE_MOVE);
        });
        ClickButton("Colortable", IDC_COLOR_OK);
        EXPECT_EQ(RunColour(table), 0);
        EXPECT_EQ(Positions(*table), c.left);
        EXPECT_EQ(red, c.currentRed);
        EXPECT_EQ(moveChecked, UINT(BST_CHECKED));
    }
}

TEST_F(ColourDialogTest, DeleteOfTheOnlyStopIsRefused) {
    COL** table = Table({{0.5, 255, 255, 255, 0}});
    COL* only = *table;
    ClickButton("Colortable", MODE_DELETE);
    harness::AnswerMessageBox(IDOK);
    PressMarkers(0.6, nullptr);
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    EXPECT_EQ(*table, only);
    EXPECT_EQ(only->next, nullptr);
    harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, "Object needs at least one color !");
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.style, UINT(MB_OK | MB_TASKMODAL));
}

// A drag in "Move" mode changes only the picked stop's pos, even past its neighbour (the list
// keeps its order); with Shift held the same drag changes nothing.
TEST_F(ColourDialogTest, DragInMoveModeChangesOnlyPosAndNothingWithShift) {
    for (UINT keys : {UINT(0), UINT(MK_SHIFT)}) {
        SCOPED_TRACE(keys);
        COL** table = Table({{0.2, 10, 20, 30, 40}, {0.5, 255, 255, 255, 0}});
        COL* first = *table;
        double end = 0;
        harness::QueueStep([&, keys] {
            HWND d = Dialog("Colortable");
            POINT from = BandPoint(d, IDC_COLOR_MARKERS, 0.22);
            POINT to = BandPoint(d, IDC_COLOR_MARKERS, 0.8);
            end = PositionOf(d, IDC_COLOR_MARKERS, to.x);
            harness::Drag(d, from.x, from.y, to.x, to.y, 4, keys);
        });
        ClickButton("Colortable", IDC_COLOR_OK);
        EXPECT_EQ(RunColour(table), 0);
        ASSERT_EQ(*table, first);
        EXPECT_EQ(first->pos, keys ? 0.2 : end);
        EXPECT_EQ(first->r, 10);
        EXPECT_EQ(first->g, 20);
        EXPECT_EQ(first->b, 30);
        EXPECT_EQ(first->a, 40);
        EXPECT_EQ(first->next->pos, 0.5);
    }
}

TEST_F(ColourDialogTest, PressOnTheAlphaBandSetsTheTransparency) {
    for (double v : {0.03, 0.97}) {
        SCOPED_TRACE(v);
        COL** table = Table({{0.5, 255, 255, 255, 0}});
        double pressed = 0;
        harness::QueueStep([&, v] {
            HWND d = Dialog("Colortable");
            POINT p = BandPoint(d, IDC_COLOR_ALPHA_MARKERS, v);
            pressed = PositionOf(d, IDC_COLOR_ALPHA_MARKERS, p.x);
            harness::Click(d, p.x, p.y);
        });
        std::string alpha;
        COLORREF overBlack = 0;
        Check("Colortable", [&](HWND d) {
            alpha = FieldText(d, IDC_COLOR_A);
            overBlack = harness::Pixel(GetDlgItem(d, IDC_COLOR_STRIP), 20, 10);
        });
        ClickButton("Colortable", IDC_COLOR_OK);
        EXPECT_EQ(RunColour(table), 0);
        EXPECT_DOUBLE_EQ((*table)->a, 255 * pressed);
        EXPECT_NEAR((*table)->a, 255 * v, 3.0);
        EXPECT_EQ(alpha, Shown((*table)->a));
        // The strip follows at once: white over black is 255 scaled by 1 - a / 255.
        const int level = int((1 - (*table)->a / 255) * 255);
        EXPECT_EQ(overBlack, RGB(level, level, level));
    }
}

TEST_F(ColourDialogTest, TypedRedOf300IsStoredAndPaintedModulo256) {
    COL** table = Table({{0.5, 255, 255, 255, 0}});
    TypeInto("Colortable", IDC_COLOR_R, "300");
    COLORREF pixel = 0;
    Check("Colortable",
          [&](HWND d) { pixel = harness::Pixel(GetDlgItem(d, IDC_COLOR_STRIP), 20, 11); });
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    EXPECT_EQ((*table)->r, 300);
    EXPECT_EQ(pixel, RGB(44, 255, 255));
}

// "Mix" starts the chooser fully opened on the stop's colour (low 8 bits of each channel) with
// the program's custom greys, and takes red, green and blue from it; a stays.
TEST_F(ColourDialogTest, MixTakesTheChosenColourAndKeepsTheTransparency) {
    COL** table = Table({{0.5, 300, 1.9, 0, 50}});
    EXPECT_EQ(CustomColours()[0], RGB(255, 255, 255));
    EXPECT_EQ(CustomColours()[1], RGB(239, 239, 239));
    EXPECT_EQ(CustomColours()[15], RGB(15, 15, 15));
    harness::AnswerColorDialog(RGB(10, 20, 30));
    ClickButton("Colortable", IDC_COLOR_MIX);
    std::string green;
    Check("Colortable", [&](HWND d) { green = FieldText(d, IDC_COLOR_G); });
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    EXPECT_EQ((*table)->r, 10);
    EXPECT_EQ((*table)->g, 20);
    EXPECT_EQ((*table)->b, 30);
    EXPECT_EQ((*table)->a, 50);
    EXPECT_EQ(green, "20.0000");
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    const harness::ShownDialog& chooser = harness::ShownDialogs()[0];
    EXPECT_EQ(chooser.kind, harness::DialogKind::Color);
    EXPECT_EQ(chooser.colour, RGB(44, 1, 0));
    EXPECT_TRUE(chooser.style & CC_FULLOPEN);
}

TEST_F(ColourDialogTest, CancelledMixChangesNothing) {
    COL** table = Table({{0.5, 1, 2, 3, 4}});
    harness::CancelColorDialog();
    ClickButton("Colortable", IDC_COLOR_MIX);
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    EXPECT_EQ((*table)->r, 1);
    EXPECT_EQ((*table)->g, 2);
    EXPECT_EQ((*table)->b, 3);
}

// "&Save" writes the whole table; "&Load" replaces it and selects the loaded head; "New" does
// nothing.
TEST_F(ColourDialogTest, SaveAndLoadAColourFile) {
    COL** table = Table({{0, 1, 2, 3, 4}, {0.7, 5, 6, 7, 8}});
    const std::string path = TempPath("save_and_load.co");
    ClickButton("Colortable", IDC_COLOR_NEW);
    harness::AnswerFileDialog(path);
    ClickButton("Colortable", IDC_COLOR_SAVE);
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    EXPECT_EQ(Positions(*table), (std::vector<double>{0, 0.7}));

    COL** other = Table({{0.5, 255, 255, 255, 0}});
    harness::AnswerFileDialog(path);
    ClickButton("Colortable", IDC_COLOR_LOAD);
    std::string blue;
    Check("Colortable", [&](HWND d) { blue = FieldText(d, IDC_COLOR_B); });
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(other), 0);
    EXPECT_EQ(Positions(*other), (std::vector<double>{0, 0.7}));
    EXPECT_EQ((*other)->next->g, 6);
    EXPECT_EQ(blue, "3.0000");
}

// When InsertStop finds no memory its messages are shown and the previous stop stays current.
TEST_F(ColourDialogTest, FailedInsertKeepsThePreviousStop) {
    COL** table = Table({{0, 10, 0, 0, 0}, {1, 30, 0, 0, 0}});
    ClickButton("Colortable", MODE_INSERT);
    harness::AnswerMessageBox(IDOK);
    harness::AnswerMessageBox(IDOK);
    std::optional<RecordRoomTaken> full;
    harness::QueueStep([&] {
        HWND d = Dialog("Colortable");
        POINT p = BandPoint(d, IDC_COLOR_MARKERS, 0.5);
        full.emplace({sizeof(COL)});
        harness::LimitGlobalAllocs(0);
        harness::Click(d, p.x, p.y);
    });
    TypeInto("Colortable", IDC_COLOR_G, "77");
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    harness::LimitGlobalAllocs(-1);
    EXPECT_EQ(Positions(*table), (std::vector<double>{0, 1}));
    EXPECT_EQ((*table)->g, 77);  // the head is still the current stop
    EXPECT_EQ(ShownMessageTexts().substr(ShownMessageTexts().rfind('|') + 1),
              "No memory for new color !");
}

// The markers below the strip (the current stop dark, the others light grey, white between),
// the current stop's swatch, the fixed grey ramp and the alpha marker at a / 255.
TEST_F(ColourDialogTest, MarkersSwatchRampAndAlphaMarker) {
    COL** table = Table({{0.2, 90, 60, 30, 51}, {0.7, 255, 255, 255, 0}});
    // Column x of a band's marker area: a pixel of each colour met from top to bottom.
    auto column = [](HWND band, int x) {
        RECT area = {};
        GetClientRect(band, &area);
        std::vector<COLORREF> seen;
        for (int y = MARKER_TOP; y < area.bottom - 2; ++y) {
            COLORREF c = harness::Pixel(band, x, y);
            if (seen.empty() || seen.back() != c) seen.push_back(c);
        }
        return seen;
    };
    auto at = [](HWND band, double p) {
        RECT rc;
        GetClientRect(band, &rc);
        return int((rc.right - 5) * p);
    };
    const COLORREF white = RGB(255, 255, 255), light = RGB(170, 170, 170), dark = RGB(64, 64, 64);
    std::vector<COLORREF> current, other, between, alphaAt, alphaElsewhere;
    COLORREF swatch = 0, ramp = 0;
    Check("Colortable", [&](HWND d) {
        HWND markers = GetDlgItem(d, IDC_COLOR_MARKERS);
        HWND alpha = GetDlgItem(d, IDC_COLOR_ALPHA_MARKERS);
        current = column(markers, at(markers, 0.2));
        other = column(markers, at(markers, 0.7));
        between = column(markers, at(markers, 0.45));
        alphaAt = column(alpha, at(alpha, 0.2));
        alphaElsewhere = column(alpha, at(alpha, 0.7));
        swatch = harness::Pixel(GetDlgItem(d, IDC_COLOR_SWATCH), 10, 20);
        ramp = harness::Pixel(GetDlgItem(d, IDC_COLOR_ALPHA_STRIP), 40, 15);
    });
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    auto has = [](const std::vector<COLORREF>& v, COLORREF c) {
        return std::find(v.begin(), v.end(), c) != v.end();
    };
    EXPECT_TRUE(has(current, dark));
    EXPECT_FALSE(has(current, light));
    EXPECT_TRUE(has(other, light));
    EXPECT_FALSE(has(other, dark));
    EXPECT_EQ(between, std::vector<COLORREF>{white});
    EXPECT_TRUE(has(alphaAt, dark));
    EXPECT_EQ(alphaElsewhere, std::vector<COLORREF>{white});
    EXPECT_EQ(swatch, RGB(90, 60, 30));
    EXPECT_EQ(ramp, RGB(40, 40, 40));
}

}  // namespace

namespace {

// A press on the colour markers by mode: "Move" selects the stop PickStop finds and shows it
// (fields, swatch, alpha marker), "Delete" without a stop under the press changes nothing and
// stays in "Delete", "Insert" adds a stop and returns to "Move".
TEST_F(ColourDialogTest, PressOnTheColourMarkersByMode) {
    struct Case {
        int mode;
        double press;
        std::vector<double> positions;  // after the press; 0 stands for the pressed position
        const char* red;                // of the current stop afterwards
        COLORREF swatch;
        double alpha;  // of the current stop, where the alpha marker stands
        int checked;
    };
    const Case cases[] = {
        {MODE_MOVE, 0.62, {0.3, 0.6}, "20.0000", RGB(20, 0, 0), 204, MODE_MOVE},
        {MODE_MOVE, 0.1, {0.3, 0.6}, "10.0000", RGB(10, 0, 0), 51, MODE_MOVE},
        {MODE_DELETE, 0.1, {0.3, 0.6}, "10.0000", RGB(10, 0, 0), 51, MODE_DELETE},
        {MODE_INSERT, 0.1, {0, 0.3, 0.6}, "10.0000", RGB(10, 0, 0), 51, MODE_MOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.press));
        COL** table = Table({{0.3, 10, 0, 0, 51}, {0.6, 20, 0, 0, 204}});
        ClickButton("Colortable", c.mode);
        double pressed = 0;
        PressMarkers(c.press, &pressed);
        std::string red;
        COLORREF swatch = 0, alphaMarker = 0, elsewhere = 0;
        UINT checked = 0;
        Check("Colortable", [&](HWND d) {
            red = FieldText(d, IDC_COLOR_R);
            swatch = harness::Pixel(GetDlgItem(d, IDC_COLOR_SWATCH), 10, 20);
            HWND band = GetDlgItem(d, IDC_COLOR_ALPHA_MARKERS);
            RECT rc;
            GetClientRect(band, &rc);
            int tip = int((rc.right - 5) * (c.alpha / 255));
            alphaMarker = harness::Pixel(band, tip, MARKER_TOP);  // the tip
            elsewhere = harness::Pixel(band, int((rc.right - 5) * (1 - c.alpha / 255)), MARKER_TOP);
            checked = IsDlgButtonChecked(d, c.checked);
        });
        TypeInto("Colortable", IDC_COLOR_G, "77");  // goes into the current stop
        ClickButton("Colortable", IDC_COLOR_OK);
        EXPECT_EQ(RunColour(table), 0);
        std::vector<double> positions = c.positions;
        for (double& p : positions) {
            if (p == 0) p = pressed;
        }
        EXPECT_EQ(Positions(*table), positions);
        const COL* current = *table;
        while (current && current->g != 77) current = current->next;
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->r, std::stod(c.red));
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(swatch, c.swatch);
        EXPECT_EQ(alphaMarker, RGB(50, 50, 50));
        EXPECT_EQ(elsewhere, RGB(255, 255, 255));
        EXPECT_EQ(checked, UINT(BST_CHECKED));
    }
}

// A press in "Delete" mode that picks no stop leaves the mode as it is: the next press deletes.
TEST_F(ColourDialogTest, DeleteModeStaysAfterAPressThatPicksNoStop) {
    COL** table = Table({{0.3, 10, 0, 0, 0}, {0.6, 20, 0, 0, 0}});
    ClickButton("Colortable", MODE_DELETE);
    PressMarkers(0.1, nullptr);
    PressMarkers(0.62, nullptr);
    std::string red;
    Check("Colortable", [&](HWND d) { red = FieldText(d, IDC_COLOR_R); });
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(RunColour(table), 0);
    EXPECT_EQ(Positions(*table), std::vector<double>{0.3});
    EXPECT_EQ(red, "10.0000");
}

// Dragging on the alpha band sets a to 255 times the position under the mouse; with Shift
// held only the press counts.
TEST_F(ColourDialogTest, DragOnTheAlphaBandFollowsTheMouseUnlessShiftIsHeld) {
    for (UINT keys : {UINT(0), UINT(MK_SHIFT)}) {
        SCOPED_TRACE(keys);
        COL** table = Table({{0.5, 255, 255, 255, 0}});
        double start = 0, end = 0;
        harness::QueueStep([&, keys] {
            HWND d = Dialog("Colortable");
            POINT from = BandPoint(d, IDC_COLOR_ALPHA_MARKERS, 0.2);
            POINT to = BandPoint(d, IDC_COLOR_ALPHA_MARKERS, 0.7);
            start = PositionOf(d, IDC_COLOR_ALPHA_MARKERS, from.x);
            end = PositionOf(d, IDC_COLOR_ALPHA_MARKERS, to.x);
            harness::Drag(d, from.x, from.y, to.x, to.y, 4, keys);
        });
        std::string alpha;
        Check("Colortable", [&](HWND d) { alpha = FieldText(d, IDC_COLOR_A); });
        ClickButton("Colortable", IDC_COLOR_OK);
        EXPECT_EQ(RunColour(table), 0);
        EXPECT_DOUBLE_EQ((*table)->a, 255 * (keys ? start : end));
        EXPECT_EQ(alpha, Shown((*table)->a));
        EXPECT_EQ((*table)->pos, 0.5);
    }
}

// A cancelled load and a file that is no colour table leave the table and the current stop as
// they were.
TEST_F(ColourDialogTest, FailedLoadKeepsTheTable) {
    const std::string damaged = TempPath("damaged.co");
    std::FILE* file = std::fopen(damaged.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("no", file);
    std::fclose(file);
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "damaged file");
        COL** table = Table({{0.2, 1, 2, 3, 4}, {0.7, 5, 6, 7, 8}});
        COL* first = *table;
        if (cancel) {
            harness::CancelFileDialog();
        } else {
            harness::AnswerFileDialog(damaged);
            harness::AnswerMessageBox(IDOK);
        }
        ClickButton("Colortable", IDC_COLOR_LOAD);
        TypeInto("Colortable", IDC_COLOR_G, "99");
        ClickButton("Colortable", IDC_COLOR_OK);
        EXPECT_EQ(RunColour(table), 0);
        EXPECT_EQ(*table, first);
        EXPECT_EQ(Positions(*table), (std::vector<double>{0.2, 0.7}));
        EXPECT_EQ(first->g, 99);  // still the current stop
        ASSERT_FALSE(harness::ShownDialogs().empty());
        EXPECT_EQ(harness::ShownDialogs()[0].filters.at(0),
                  (std::pair<std::string, std::string>{"Colors (*.co )", "*.co"}));
        EXPECT_EQ(ShownMessageTexts().empty(), cancel) << ShownMessageTexts();
        harness::ClearShownDialogs();
    }
}

// BandPosition measures x from the dialog's left edge and answers only over the band itself:
// where the colour strip overlaps its marker band the strip is the child there. DragClipRect
// runs from the band's point (3, MARKER_TOP), the first row the strip leaves free, to the
// strip's width - 2 and the band's height - 2.
TEST_F(ColourDialogTest, BandPositionAndDragClipRect) {
    Check("Colortable", [](HWND d) {
        HWND band = GetDlgItem(d, IDC_COLOR_MARKERS);
        HWND strip = GetDlgItem(d, IDC_COLOR_STRIP);
        RECT bandRc, stripRc;
        GetClientRect(band, &bandRc);
        GetClientRect(strip, &stripRc);
        const RECT bandInDialog = PlacedRect(d, band);
        const RECT stripInDialog = PlacedRect(d, strip);
        ASSERT_LT(bandInDialog.top, stripInDialog.bottom);  // the two overlap
        const int x = 40;
        const double expected = double(x) / (bandRc.right - 5);
        EXPECT_EQ(BandPosition(d, x, bandInDialog.bottom - 3, IDC_COLOR_MARKERS), expected);
        EXPECT_EQ(BandPosition(d, x, stripInDialog.bottom - 1, IDC_COLOR_MARKERS), 0);
        EXPECT_EQ(BandPosition(d, x, bandInDialog.bottom - 3, IDC_COLOR_ALPHA_MARKERS), 0);
        EXPECT_EQ(BandPosition(d, x, bandInDialog.bottom + 200, IDC_COLOR_MARKERS), 0);

        POINT bandOrigin = {0, 0};
        ClientToScreen(band, &bandOrigin);
        RECT clip = DragClipRect(band, strip);
        EXPECT_EQ(clip.left - bandOrigin.x, 3);
        EXPECT_EQ(clip.top - bandOrigin.y, MARKER_TOP);
        EXPECT_EQ(ChildWindowFromPoint(d, POINT{x, bandInDialog.top + MARKER_TOP}), band);
        EXPECT_EQ(clip.right - bandOrigin.x, stripRc.right - 2);
        EXPECT_EQ(clip.bottom - bandOrigin.y, bandRc.bottom - 2);
    });
    ClickButton("Colortable", IDC_COLOR_OK);
    COL** table = Table({{0.5, 255, 255, 255, 0}});
    EXPECT_EQ(RunColour(table), 0);
}

}  // namespace
