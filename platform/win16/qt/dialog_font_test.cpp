// The dialog face: its metrics against the base units of dialog templates, and texts that
// fill their controls to the edge, shown whole.

#include <QFontMetricsF>
#include <QImage>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/win16_test_support.h"
#include "platform/win16/qt/window_widget.h"

using namespace win16test;

namespace {

// Texts of the workbench's dialogs with the least room to spare, at their template widths;
// each is shown a second time in a control wide enough for any text.
struct Tight {
    const char* className;
    DWORD style;
    const char* text;
    int cx, cy;
};
const Tight TIGHT[] = {
    {"STATIC", SS_LEFT, "&Wideness", 29, 8},
    {"STATIC", SS_LEFT, "P&h-Wide", 29, 8},
    {"STATIC", SS_LEFT, "Amb&ient", 29, 8},
    {"BUTTON", BS_AUTORADIOBUTTON, "Normale", 40, 10},
    {"BUTTON", BS_AUTORADIOBUTTON, "Turbulence", 45, 10},
};
constexpr int COUNT = int(std::size(TIGHT));
constexpr int WIDE_CX = 150;

std::vector<DIALOGITEM_DATA> Items() {
    std::vector<DIALOGITEM_DATA> items;
    for (int i = 0; i < COUNT; ++i) {
        const Tight& t = TIGHT[i];
        items.push_back({t.className, 100 + i, t.text, 4, 4 + 12 * i, t.cx, t.cy, t.style});
        items.push_back({t.className, 200 + i, t.text, 60, 4 + 12 * i, WIDE_CX, t.cy, t.style});
    }
    return items;
}
const std::vector<DIALOGITEM_DATA> ITEMS = Items();
const DIALOG_DATA DIALOG = DialogTemplate(0, 0, 220, 12 * COUNT + 8, WS_POPUP | WS_CAPTION,
                                          "Tight texts", ITEMS.data(), int(ITEMS.size()));

BOOL NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

QImage Shown(HWND control) { return win16::InputWidget(control)->grab().toImage(); }

class DialogFontTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        RegisterDialogResource("TIGHT TEXTS", &DIALOG);
        dialog = CreateDialog(instance, "TIGHT TEXTS", 0, NoDialogProc);
        ASSERT_TRUE(IsWindow(dialog));
        ShowWindow(dialog, SW_SHOWNORMAL);
        harness::PumpUntilIdle();
    }
    HWND dialog = 0;
};

// The size is the largest at which the regular cut's average letter is at most 6 pixels wide
// and its lines at most 13 pixels high, the base units that dialog units count in; the texts
// are drawn in a narrower cut of the face at that size.
TEST_F(DialogFontTest, SizeIsTheLargestWithinTheBaseUnitsAndTheCutANarrowOne) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    auto average = [&](const QFont& font) {
        return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
    };
    auto fits = [&](const QFont& font) {
        return average(font) <= 6.0 && QFontMetricsF(font).height() <= 13.0;
    };
    QFont font = win16::InputWidget(GetDlgItem(dialog, 100))->font();
    QFont regular("DejaVu Sans");
    regular.setPixelSize(font.pixelSize());
    EXPECT_TRUE(fits(regular)) << regular.pixelSize();
    regular.setPixelSize(font.pixelSize() + 1);
    EXPECT_FALSE(fits(regular)) << regular.pixelSize();
    regular.setPixelSize(font.pixelSize());
    EXPECT_LT(average(font), average(regular) * 0.95);
}

// A text fits its control when the wide copy shows nothing beyond the narrow control's width
// less two pixels (so it touches nothing beside it) and the narrow control shows the same
// pixels as the wide one up to its edge.
TEST_F(DialogFontTest, TightTextsShowWholeInTheirControls) {
    for (int i = 0; i < COUNT; ++i) {
        SCOPED_TRACE(TIGHT[i].text);
        const QImage narrow = Shown(GetDlgItem(dialog, 100 + i));
        const QImage wide = Shown(GetDlgItem(dialog, 200 + i));
        ASSERT_EQ(narrow.height(), wide.height());
        ASSERT_LT(narrow.width(), wide.width());
        const QRgb ground = wide.pixel(wide.width() - 1, 0);
        int inkWithin = 0, inkBeyond = 0, differing = 0;
        for (int y = 0; y < wide.height(); ++y) {
            for (int x = 0; x < narrow.width(); ++x) {
                inkWithin += x < narrow.width() - 2 && wide.pixel(x, y) != ground;
                differing += narrow.pixel(x, y) != wide.pixel(x, y);
            }
            for (int x = narrow.width() - 2; x < wide.width(); ++x)
                inkBeyond += wide.pixel(x, y) != ground;
        }
        EXPECT_GT(inkWithin, 0);
        EXPECT_EQ(inkBeyond, 0);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
