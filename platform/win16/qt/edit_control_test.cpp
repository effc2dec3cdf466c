// Edit fields: where the caret and the visible part of the text lie after the program sets
// the text, and while the user types; a number of nine characters shown whole even in the
// narrowest field, and the caret before its first digit, not over it.

#include <QGuiApplication>
#include <QStyleHints>

#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

enum : int { NARROW = 101, WIDE, STRIP_FIELD };

constexpr DWORD FIELD = ES_AUTOHSCROLL | WS_BORDER;
// NARROW and WIDE have room for nine digits at the full size; STRIP_FIELD is the width of the
// editor's tool strip fields, the narrowest of the workbench.
const DIALOGITEM_DATA ITEMS[] = {
    {"EDIT", NARROW, "-2000000.0000", 4, 4, 32, 12, FIELD},
    {"EDIT", WIDE, "", 4, 20, 120, 12, FIELD},
    {"EDIT", STRIP_FIELD, "-200.0000", 4, 36, 24, 12, FIELD},
};
constexpr DIALOG_DATA STRIP = DialogTemplate(0, 0, 130, 52, WS_CHILD | WS_VISIBLE, "", ITEMS);

BOOL NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class EditFieldTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        RegisterDialogResource("EDIT FIELDS", &STRIP);
        parent = MakeRecordingWindow(instance, 300, 120);
        dialog = CreateDialog(instance, "EDIT FIELDS", parent, NoDialogProc);
        ASSERT_TRUE(IsWindow(dialog));
        harness::PumpUntilIdle();
    }
    HWND Field(int id) const { return GetDlgItem(dialog, id); }
    static int Caret(HWND field) { return LOWORD(SendMessage(field, EM_GETSEL, 0, 0)); }
    // The pixels inside a field's border, by column, leaving out the rows of its rounded
    // corners (the focus changes their colour).
    static std::vector<std::vector<COLORREF>> Columns(HWND field) {
        const RECT r = ClientRect(field);
        std::vector<std::vector<COLORREF>> columns;
        for (int x = 1; x < r.right - 1; ++x) {
            columns.emplace_back();
            for (int y = 4; y < r.bottom - 4; ++y)
                columns.back().push_back(harness::Pixel(field, x, y));
        }
        return columns;
    }
    static bool Inked(const std::vector<COLORREF>& column) {
        for (COLORREF c : column)
            if (GetRValue(c) < 160) return true;
        return false;
    }
    // The pixels of the narrow field, frame and text, leaving out its right edge.
    std::vector<COLORREF> NarrowLeftPart(int fieldId) const {
        const RECT narrow = ClientRect(Field(NARROW));
        std::vector<COLORREF> pixels;
        for (int y = 0; y < narrow.bottom; ++y)
            for (int x = 0; x < narrow.right - 4; ++x)
                pixels.push_back(harness::Pixel(Field(fieldId), x, y));
        return pixels;
    }
    HWND parent = 0, dialog = 0;
};

// A text set into a field too narrow for it shows its beginning, as the same text does in a
// field wide enough for all of it; the caret stands before the first character.
TEST_F(EditFieldTest, TextSetByTheProgramShowsFromItsStart) {
    struct Case {
        const char* how;
        void (*set)(HWND dialog, int id, const char* text);
        const char* text;
    };
    const Case cases[] = {
        {"template", nullptr, "-2000000.0000"},
        {"SetDlgItemText", [](HWND d, int id, const char* t) { SetDlgItemText(d, id, t); },
         "0.0000"},
        {"SetWindowText",
         [](HWND d, int id, const char* t) { SetWindowText(GetDlgItem(d, id), t); },
         "123456.7890123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.set) {
            c.set(dialog, NARROW, c.text);
            c.set(dialog, WIDE, c.text);
        } else {
            SetDlgItemText(dialog, WIDE, c.text);
        }
        harness::PumpUntilIdle();
        EXPECT_EQ(harness::Text(Field(NARROW)), c.text);
        EXPECT_EQ(Caret(Field(NARROW)), 0);
        EXPECT_EQ(NarrowLeftPart(NARROW), NarrowLeftPart(WIDE));
    }
}

// Typing still scrolls: the caret follows the typed text, and the narrow field then shows
// another part of it than the beginning.
TEST_F(EditFieldTest, TypingScrollsTheTextToTheCaret) {
    const std::string typed = "98765.43210";
    SetDlgItemText(dialog, NARROW, "");
    SetDlgItemText(dialog, WIDE, typed.c_str());
    harness::TypeText(Field(NARROW), typed);
    harness::Focus(parent);  // No field shows a caret now.
    harness::PumpUntilIdle();
    EXPECT_EQ(harness::Text(Field(NARROW)), typed);
    EXPECT_EQ(Caret(Field(NARROW)), int(typed.size()));
    EXPECT_NE(NarrowLeftPart(NARROW), NarrowLeftPart(WIDE));
    // Set again by the program, the same text shows from its start.
    SetDlgItemText(dialog, NARROW, typed.c_str());
    harness::PumpUntilIdle();
    EXPECT_EQ(NarrowLeftPart(NARROW), NarrowLeftPart(WIDE));
}

// Under the harness a focused field's caret stays shown instead of blinking, so its picture
// is the same whenever a test reads it: with the focus, the caret and frame differ from the
// unfocused picture, and no blink timer changes that afterwards.
TEST_F(EditFieldTest, AFocusedFieldShowsASteadyCaret) {
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    const std::vector<COLORREF> unfocused = NarrowLeftPart(NARROW);
    harness::Focus(Field(NARROW));
    harness::PumpUntilIdle();
    EXPECT_NE(NarrowLeftPart(NARROW), unfocused);
    EXPECT_EQ(Caret(Field(NARROW)), 0);
}

// "-200.0000" in the narrowest field shows whole: moving the caret to its end scrolls nothing,
// so the two pictures differ only where the caret stood; and two columns stay free after it.
TEST_F(EditFieldTest, ANumberOfNineCharactersFitsTheNarrowestField) {
    HWND field = Field(STRIP_FIELD);
    harness::Focus(field);
    harness::PressKey(VK_HOME);
    harness::PumpUntilIdle();
    const auto atStart = Columns(field);
    harness::PressKey(VK_END);
    harness::PumpUntilIdle();
    const auto atEnd = Columns(field);
    ASSERT_EQ(atStart.size(), atEnd.size());
    std::vector<int> differing;
    for (std::size_t x = 0; x < atStart.size(); ++x)
        if (atStart[x] != atEnd[x]) differing.push_back(static_cast<int>(x));
    EXPECT_LE(differing.size(), 2u) << "the text scrolled: it does not fit";
    harness::Focus(parent);
    harness::PumpUntilIdle();
    const auto shown = Columns(field);
    int last = -1;
    for (std::size_t x = 0; x < shown.size(); ++x)
        if (Inked(shown[x])) last = static_cast<int>(x);
    EXPECT_LE(last, static_cast<int>(shown.size()) - 3) << "no room left after the text";
}

// The caret of a focused field stands before its first digit: its column holds none of the
// digit's ink.
TEST_F(EditFieldTest, TheCaretStandsBeforeTheFirstDigit) {
    HWND field = Field(STRIP_FIELD);
    const auto unfocused = Columns(field);
    harness::Focus(field);
    harness::PressKey(VK_HOME);
    harness::PumpUntilIdle();
    const auto focused = Columns(field);
    // The caret: the first column that the focus darkens down most of its height (the focus
    // only tints the border).
    int caret = -1, ink = -1;
    for (std::size_t x = 0; x < focused.size() && caret < 0; ++x) {
        int darkened = 0;
        for (std::size_t y = 0; y < focused[x].size(); ++y)
            darkened += GetRValue(focused[x][y]) < 60 && GetRValue(unfocused[x][y]) >= 60;
        if (darkened >= 6) caret = static_cast<int>(x);
    }
    for (std::size_t x = 0; x < unfocused.size() && ink < 0; ++x)
        if (Inked(unfocused[x])) ink = static_cast<int>(x);
    ASSERT_GE(caret, 0) << "no caret shown";
    ASSERT_GE(ink, 0);
    EXPECT_LT(caret, ink);
}

}  // namespace
