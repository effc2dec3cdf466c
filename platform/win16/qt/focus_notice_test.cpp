// Focus losses of edit fields and combo boxes: each loss reaches the dialog once, and before
// the call that took the focus returns (closing the dialog, SetFocus, the dialog keys), or, for
// a loss inside the toolkit (a click on another control), before the input that follows it.

#include <QApplication>

#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

enum : int { FIELD = 201, OTHER, COMBO, DRAWN, OK_BUTTON };

constexpr DWORD EDIT_STYLE = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
const DIALOGITEM_DATA ITEMS[] = {
    {"EDIT", FIELD, "", 5, 5, 40, 12, EDIT_STYLE},
    {"EDIT", OTHER, "", 5, 20, 40, 12, EDIT_STYLE},
    {"COMBOBOX", COMBO, "", 50, 5, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
    {"BUTTON", DRAWN, "", 50, 20, 12, 13, BS_OWNERDRAW},
    {"BUTTON", IDCANCEL, "&Cancel", 5, 40, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", OK_BUTTON, "&OK", 50, 40, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DIALOG_DATA MODAL =
    DialogTemplate(10, 10, 120, 60, WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Focus", ITEMS);
constexpr DIALOG_DATA STRIP = DialogTemplate(0, 0, 120, 60, WS_CHILD | WS_VISIBLE, "", ITEMS);

constexpr UINT RETURNED = 0;  // A call made by the test returned.
constexpr int PARENT = -1;    // The id recorded for the strip's parent window.

struct Event {
    UINT message;
    int id;
    int code;          // Notification or drawing action.
    std::string text;  // What the control showed when the dialog heard of it.
    bool operator==(const Event&) const = default;
    friend void PrintTo(const Event& e, std::ostream* os) {
        *os << "{message " << e.message << ", id " << e.id << ", code " << e.code << ", \""
            << e.text << "\"}";
    }
};
std::vector<Event> events;

// A field shows its text; the combo box its current selection.
std::string Shown(HWND dlg, int id) {
    if (id == COMBO) return std::to_string(SendDlgItemMessage(dlg, COMBO, CB_GETCURSEL, 0, 0));
    char text[32];
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

BOOL FocusDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            for (const char* item : {"Monochrome", "Chess", "Wood"})
                SendDlgItemMessage(dlg, COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessage(dlg, COMBO, CB_SETCURSEL, 0, 0);
            return TRUE;
        case WM_COMMAND: {
            int id = static_cast<int>(wParam);
            events.push_back({WM_COMMAND, id, HIWORD(lParam), Shown(dlg, id)});
            if (id == OK_BUTTON) EndDialog(dlg, 1);
            if (id == IDCANCEL) EndDialog(dlg, 2);
            return TRUE;
        }
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            events.push_back({WM_DRAWITEM, static_cast<int>(item->CtlID),
                              static_cast<int>(item->itemAction), ""});
            return TRUE;
        }
        case WM_DESTROY:
            events.push_back({WM_DESTROY, 0, 0, ""});
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) events.push_back({WM_DESTROY, PARENT, 0, ""});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND Dialog() { return harness::FindTopWindow(nullptr, "Focus"); }
HWND Item(int id) { return GetDlgItem(Dialog(), id); }

// The events that tell of a loss of the control's focus.
std::vector<Event> Losses(int id, int code) {
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.message == WM_COMMAND && e.id == id && e.code == code) out.push_back(e);
    return out;
}

// Where the first event of that message, id and code stands; -1 if there is none.
int Position(UINT message, int id, int code) {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].message == message && events[i].id == id && events[i].code == code)
            return static_cast<int>(i);
    return -1;
}

class FocusNoticeTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        RegisterDialogResource("FOCUS", &MODAL);
        RegisterDialogResource("FOCUS STRIP", &STRIP);
        events.clear();
    }
    int RunDialog() {
        return DialogBoxParam(instance, "FOCUS", 0, reinterpret_cast<DLGPROC>(FocusDialogProc), 0);
    }
};

// Each way of taking the focus from a field that holds a typed "3": the dialog hears of the
// loss exactly once, before the event named as the limit, and reads "3" from the field then.
TEST_F(FocusNoticeTest, AFieldTellsTheDialogOfEachLossOnceBeforeTheFocusHasMoved) {
    struct Case {
        const char* how;
        std::function<void()> act;
        bool closes;  // Otherwise the test ends the dialog afterwards.
        int result;
        Event limit;  // The loss arrives before the first event like this (text not compared).
    };
    const Case cases[] = {
        {"Enter", [] { harness::PressKey(VK_RETURN); }, true, 1, {WM_DESTROY, 0, 0, ""}},
        {"Escape", [] { harness::PressKey(VK_ESCAPE); }, true, 2, {WM_DESTROY, 0, 0, ""}},
        {"a click on OK",
         [] { harness::Click(Item(OK_BUTTON), 5, 5); },
         true,
         1,
         {WM_COMMAND, OK_BUTTON, BN_CLICKED, ""}},
        {"DestroyWindow", [] { DestroyWindow(Dialog()); }, true, -1, {WM_DESTROY, 0, 0, ""}},
        {"SetFocus",
         [] {
             SetFocus(Item(OTHER));
             events.push_back({RETURNED, 0, 0, ""});
         },
         false,
         2,
         {RETURNED, 0, 0, ""}},
        {"Tab", [] { harness::PressKey(VK_TAB); }, false, 2, {WM_COMMAND, OTHER, EN_SETFOCUS, ""}},
        {"hiding the dialog",
         [] {
             ShowWindow(Dialog(), SW_HIDE);
             events.push_back({RETURNED, 0, 0, ""});
         },
         false,
         2,
         {RETURNED, 0, 0, ""}},
        {"a click on another control",
         [] { harness::Click(Item(DRAWN), 4, 4); },
         false,
         2,
         {WM_DRAWITEM, DRAWN, ODA_SELECT, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        events.clear();
        harness::QueueStep([] { harness::TypeText(Item(FIELD), "3"); });
        harness::QueueStep(c.act);
        if (!c.closes) harness::QueueStep([] { EndDialog(Dialog(), 2); });
        EXPECT_EQ(RunDialog(), c.result);
        EXPECT_FALSE(IsWindow(Dialog()));
        EXPECT_EQ(Losses(FIELD, EN_KILLFOCUS),
                  (std::vector<Event>{{WM_COMMAND, FIELD, EN_KILLFOCUS, "3"}}));
        int loss = Position(WM_COMMAND, FIELD, EN_KILLFOCUS);
        int limit = Position(c.limit.message, c.limit.id, c.limit.code);
        EXPECT_GE(limit, 0);
        EXPECT_LT(loss, limit);
    }
}

// A function picked from the keyboard and confirmed with Enter, or left with Escape: the
// dialog hears of the combo box's loss once, before it is destroyed, with the pick selected.
TEST_F(FocusNoticeTest, AComboBoxTellsTheDialogOfItsLossBeforeTheDialogCloses) {
    struct Case {
        int key;
        int result;
    };
    for (const Case& c : {Case{VK_RETURN, 1}, Case{VK_ESCAPE, 2}}) {
        SCOPED_TRACE(c.key);
        events.clear();
        harness::QueueStep([] {
            harness::Focus(Item(COMBO));
            harness::PressKey(VK_DOWN);
        });
        harness::QueueStep([&c] { harness::PressKey(c.key); });
        EXPECT_EQ(RunDialog(), c.result);
        EXPECT_EQ(Losses(COMBO, CBN_KILLFOCUS),
                  (std::vector<Event>{{WM_COMMAND, COMBO, CBN_KILLFOCUS, "1"}}));
        EXPECT_LT(Position(WM_COMMAND, COMBO, CBN_KILLFOCUS), Position(WM_DESTROY, 0, 0));
    }
}

// The combo box's own list: a click drops it, Down twice and Enter pick "Wood" in it and close
// it, Tab leaves the box. The list opening and closing over the box takes no focus from it, so
// the dialog hears of one loss, at the Tab, with "Wood" selected.
TEST_F(FocusNoticeTest, AComboBoxPickedFromItsDroppedListTellsOneLossWithThePick) {
    harness::QueueStep([] { harness::Click(Item(COMBO), 10, 5); });
    harness::QueueStep([] {
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list did not drop";
        harness::PressKey(VK_DOWN);
        harness::PressKey(VK_DOWN);
        harness::PressKey(VK_RETURN);
    });
    harness::QueueStep([] {
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(SendMessage(Item(COMBO), CB_GETCURSEL, 0, 0), 2);
        harness::PressKey(VK_TAB);
    });
    harness::QueueStep([] { EndDialog(Dialog(), 2); });
    EXPECT_EQ(RunDialog(), 2);
    EXPECT_EQ(Losses(COMBO, CBN_KILLFOCUS),
              (std::vector<Event>{{WM_COMMAND, COMBO, CBN_KILLFOCUS, "2"}}));
}

// A window destroyed with a child dialog whose field holds the focus: the dialog hears of the
// loss before the window, then the dialog, receive WM_DESTROY.
TEST_F(FocusNoticeTest, DestroyingTheParentOfADialogTellsTheLossFirst) {
    ASSERT_TRUE(
        RegisterProcClass(instance, "FocusParent", ParentProc, GetStockObject(WHITE_BRUSH)));
    HWND parent = CreateWindow("FocusParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                               300, 200, 0, 0, instance, nullptr);
    HWND strip =
        CreateDialog(instance, "FOCUS STRIP", parent, reinterpret_cast<DLGPROC>(FocusDialogProc));
    ASSERT_TRUE(IsWindow(strip));
    harness::TypeText(GetDlgItem(strip, FIELD), "3");
    harness::PumpUntilIdle();
    events.clear();
    DestroyWindow(parent);
    std::vector<Event> expected = {
        {WM_COMMAND, FIELD, EN_KILLFOCUS, "3"},
        {WM_DESTROY, PARENT, 0, ""},
        {WM_DESTROY, 0, 0, ""},
    };
    EXPECT_EQ(events, expected);
    harness::PumpUntilIdle();  // Nothing of the field's loss is left to arrive.
    EXPECT_EQ(events, expected);
}

}  // namespace
