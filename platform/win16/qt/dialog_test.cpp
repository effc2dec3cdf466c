// Dialogs and their controls, driven through the harness inside the dialog's own loop.

#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

// Runs one template holding each kind of control through the real modal loop and checks what its
// procedure received. DialogBoxParam does not return until the dialog ends, so each test first
// queues steps, which the loop then runs in order; the last one normally clicks OK_BUTTON, which
// ends the dialog with 42. TestDialogProc writes what it gets into the shared events list, and the
// tests compare that list, or values their steps read, after the call has returned. SetUp resets
// the shared state between tests.
enum : int { EDIT_A = 101, EDIT_B, COMBO, RADIO_A, RADIO_B, GROUP, DRAWN, OK_BUTTON };

// The order matters: Tab follows it through the WS_TABSTOP items, EDIT_A, EDIT_B, COMBO, IDCANCEL
// and OK_BUTTON, and the child dialog test uses the first two entries alone. WS_GROUP on RADIO_A
// opens the radio group and on GROUP closes it, so RADIO_A and RADIO_B exclude each other.
const DIALOGITEM_DATA ITEMS[] = {
    {"EDIT", EDIT_A, "", 5, 5, 40, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"EDIT", EDIT_B, "", 5, 20, 40, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", COMBO, "", 50, 5, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
    {"BUTTON", RADIO_A, "A", 50, 20, 30, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {"BUTTON", RADIO_B, "B", 80, 20, 30, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", GROUP, "", 5, 35, 40, 22, BS_GROUPBOX | WS_GROUP},
    {"STATIC", -1, "&Label", 50, 35, 30, 8, SS_LEFT},
    {"BUTTON", DRAWN, "", 85, 35, 12, 13, BS_OWNERDRAW},
    {"BUTTON", IDCANCEL, "&Cancel", 5, 60, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", OK_BUTTON, "&OK", 50, 60, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
// At 1.5 by 1.625 pixels a unit, the client area is 180 by 130 pixels. The caption is also the key
// by which the tests find the window.
constexpr DIALOG_DATA DIALOG =
    DialogTemplate(10, 10, 120, 80, WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Every control", ITEMS);

// One message as the procedure saw it, reduced to plain values so that whole sequences can be
// compared with ==.
struct Event {
    UINT message;
    int id;
    int code;   // Notification, or the drawing action.
    int state;  // Drawing state, or the button state read during the drawing.
    // The control's text for a command, lParam in digits for WM_INITDIALOG, and the button's
    // pushed state in digits for a drawing.
    std::string text;
    bool operator==(const Event&) const = default;
    // Found by the test framework through the argument's type, so a failed comparison prints
    // fields instead of raw bytes.
    friend void PrintTo(const Event& e, std::ostream* os) {
        *os << "{message " << e.message << ", id " << e.id << ", code " << e.code << ", state "
            << e.state << ", \"" << e.text << "\"}";
    }
};
// Global because a dialog procedure is a plain function and cannot carry a test's own variables.
std::vector<Event> events;
// When false, the procedure receives IDCANCEL and leaves the dialog open.
bool closeOnCancel = false;
int repeatPasses = 0;

BOOL TestDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            events.push_back({WM_INITDIALOG, 0, 0, 0, std::to_string(lParam)});
            // TRUE lets the layer put the focus on the first tab stop, EDIT_A.
            return TRUE;
        case WM_COMMAND: {
            char text[32];
            // Read at the moment of the notification, so the event shows what a field held when it
            // lost the focus.
            GetDlgItemText(dlg, wParam, text, sizeof text);
            events.push_back({WM_COMMAND, wParam, HIWORD(lParam), 0, text});
            if (wParam == OK_BUTTON) EndDialog(dlg, 42);
            if (wParam == IDCANCEL && closeOnCancel) EndDialog(dlg, 0);
            return TRUE;
        }
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // Asked of the button during the drawing, to show that BM_GETSTATE agrees with the
            // state handed over in the item.
            int pushed = SendDlgItemMessage(dlg, wParam, BM_GETSTATE, 0, 0) & BST_PUSHED;
            events.push_back(
                {WM_DRAWITEM, static_cast<int>(item->CtlID), static_cast<int>(item->itemAction),
                 static_cast<int>(item->itemState & ODS_SELECTED), std::to_string(pushed)});
            // A held button repeats until it is released, as a tool strip's arrows do.
            if (item->itemAction == ODA_SELECT && (item->itemState & ODS_SELECTED)) {
                // Pumping messages here lets the release arrive while the drawing is still in
                // progress; its own WM_DRAWITEM is then recorded from inside this call. The
                // IsWindow test ends the loop should the dialog go away meanwhile.
                do {
                    ++repeatPasses;
                    MSG msg;
                    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                        TranslateMessage(&msg);
                        DispatchMessage(&msg);
                    }
                } while (IsWindow(dlg) &&
                         (SendDlgItemMessage(dlg, wParam, BM_GETSTATE, 0, 0) & BST_PUSHED));
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

class DialogTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        // Stored under the number 600, which the tests pass as MAKEINTRESOURCE(600).
        RegisterDialogResource(600, &DIALOG);
        events.clear();
        closeOnCancel = false;
        repeatPasses = 0;
    }
    // Looked up by caption because DialogBoxParam gives no handle to its caller while the dialog
    // is open. Once it has closed, the lookup finds no live window.
    static HWND Dialog() { return harness::FindTopWindow(nullptr, "Every control"); }
    static HWND Item(int id) { return GetDlgItem(Dialog(), id); }
    static std::vector<Event> Commands() {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.message == WM_COMMAND) out.push_back(e);
        return out;
    }
};

TEST_F(DialogTest, ModalDialogDisablesOnlyItsOwnerAndOthersKeepTheirMessages) {
    HWND owner = MakeRecordingWindow(instance);
    HWND other = MakeRecordingWindow(instance);
    harness::PumpUntilIdle();
    // Drops the messages of creating and showing both windows, so that the log holds just what
    // happens during the dialog.
    Log().clear();
    // Both start at the opposite of what is expected, so the test also fails if the step never
    // runs.
    bool ownerEnabled = true, otherEnabled = false;
    // Capturing locals by reference works because DialogBoxParam runs the step before this
    // function goes on.
    harness::QueueStep([&] {
        ownerEnabled = IsWindowEnabled(owner);
        otherEnabled = IsWindowEnabled(other);
        EXPECT_EQ(GetParent(Dialog()), owner);
        PostMessage(other, WM_USER + 5, 0, 0);
        harness::Click(owner, 20, 20);  // Dropped: the owner takes no input.
        harness::Click(other, 20, 20);
    });
    harness::QueueStep([] { harness::Click(Item(OK_BUTTON), 5, 5); });
    int result = DialogBoxParam(instance, MAKEINTRESOURCE(600), owner,
                                reinterpret_cast<DLGPROC>(TestDialogProc), 1234);
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(otherEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The 1234 passed to DialogBoxParam arrives as lParam, and no other recorded event comes
    // before it.
    EXPECT_EQ(events.front(), (Event{WM_INITDIALOG, 0, 0, 0, "1234"}));
    EXPECT_EQ(Messages(owner), std::vector<UINT>{});
    std::vector<UINT> seen = Messages(other);
    // Searched for rather than compared as a whole list, since a click may bring other messages
    // along.
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_USER + 5), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_LBUTTONDOWN), seen.end());
    EXPECT_FALSE(IsWindow(Dialog()));
}

TEST_F(DialogTest, LeavingAFieldOrTheComboBoxNotifiesTheDialog) {
    harness::QueueStep([] { harness::TypeText(Item(EDIT_A), "0.1"); });
    harness::QueueStep([] { harness::Click(Item(EDIT_B), 3, 3); });
    // No control is named, so the text goes to the one holding the focus, which the click before
    // has moved to EDIT_B.
    harness::QueueStep([] { harness::TypeText(0, "45"); });
    harness::QueueStep([] { harness::PressKey(VK_TAB); });  // On to the combo box.
    harness::QueueStep([] { harness::Click(Item(OK_BUTTON), 5, 5); });
    EXPECT_EQ(DialogBoxParam(instance, MAKEINTRESOURCE(600), 0,
                             reinterpret_cast<DLGPROC>(TestDialogProc), 0),
              42);
    // Each field reports its loss of focus with the text typed so far, and the combo box, which
    // has no items, with an empty one. Its notice comes before BN_CLICKED because the click on
    // OK_BUTTON takes the focus first.
    std::vector<Event> expected = {
        {WM_COMMAND, EDIT_A, EN_KILLFOCUS, 0, "0.1"},
        {WM_COMMAND, EDIT_B, EN_KILLFOCUS, 0, "45"},
        {WM_COMMAND, COMBO, CBN_KILLFOCUS, 0, ""},
        {WM_COMMAND, OK_BUTTON, BN_CLICKED, 0, "&OK"},
    };
    // Other notifications, such as those of text changing, are left out, so the test fixes the
    // order of these three codes alone.
    std::vector<Event> got;
    for (const Event& e : Commands())
        if (e.code == EN_KILLFOCUS || e.code == CBN_KILLFOCUS || e.code == BN_CLICKED)
            got.push_back(e);
    EXPECT_EQ(got, expected);
}

TEST_F(DialogTest, EscapeSendsCancelThatTheProcedureMayIgnoreAndEnterPressesTheDefault) {
    bool openAfterEscape = false;
    // With the focus in an edit field, Enter cannot pick a focused push button and has to look for
    // the default one.
    harness::QueueStep([] { harness::Focus(Item(EDIT_A)); });
    harness::QueueStep([] { harness::PressKey(VK_ESCAPE); });
    harness::QueueStep([&] {
        // Read in a later step than the key press, so the cancel command has had its turn. Return
        // is pressed from here to end the dialog.
        openAfterEscape = IsWindow(Dialog());
        harness::PressKey(VK_RETURN);
    });
    EXPECT_EQ(DialogBoxParam(instance, MAKEINTRESOURCE(600), 0,
                             reinterpret_cast<DLGPROC>(TestDialogProc), 0),
              42);
    EXPECT_TRUE(openAfterEscape);
    std::vector<int> ids;
    for (const Event& e : Commands())
        if (e.code == BN_CLICKED) ids.push_back(e.id);
    // OK_BUTTON is 108 and not IDOK, so this shows that Enter used the default button's own id
    // rather than the fallback.
    EXPECT_EQ(ids, (std::vector<int>{IDCANCEL, OK_BUTTON}));
    // A procedure that ends on IDCANCEL closes on Escape.
    closeOnCancel = true;
    // The same keys again, now with a procedure that ends on IDCANCEL; the result 0 comes from its
    // EndDialog call.
    harness::QueueStep([] { harness::Focus(Item(EDIT_A)); });
    harness::QueueStep([] { harness::PressKey(VK_ESCAPE); });
    EXPECT_EQ(DialogBoxParam(instance, MAKEINTRESOURCE(600), 0,
                             reinterpret_cast<DLGPROC>(TestDialogProc), 0),
              0);
}

TEST_F(DialogTest, OwnerDrawnButtonIsDrawnByItsOwnerAndReportsPushedWhileHeld) {
    // Press and release are separate steps: the press starts the held drawing, whose loop must
    // then fetch the release itself.
    harness::QueueStep([] { harness::MouseDown(Item(DRAWN), 4, 4); });
    harness::QueueStep([] { harness::MouseUp(Item(DRAWN), 4, 4); });  // Inside the repeat loop.
    harness::QueueStep([] { harness::Click(Item(OK_BUTTON), 5, 5); });
    DialogBoxParam(instance, MAKEINTRESOURCE(600), 0, reinterpret_cast<DLGPROC>(TestDialogProc), 0);
    std::vector<Event> drawings;
    for (const Event& e : events)
        if (e.message == WM_DRAWITEM || (e.message == WM_COMMAND && e.id == DRAWN))
            drawings.push_back(e);
    // The drawings follow the button's life: whole when shown, selected on the press, unselected
    // on the release. The click is reported after that, once the button is up again.
    std::vector<Event> expected = {
        {WM_DRAWITEM, DRAWN, ODA_DRAWENTIRE, 0, "0"},
        {WM_DRAWITEM, DRAWN, ODA_SELECT, ODS_SELECTED, std::to_string(BST_PUSHED)},
        {WM_DRAWITEM, DRAWN, ODA_SELECT, 0, "0"},  // The release, inside the held drawing.
        {WM_COMMAND, DRAWN, BN_CLICKED, 0, ""},
    };
    EXPECT_EQ(drawings, expected);
    EXPECT_EQ(repeatPasses, 1);  // The release made in the first pass ends it.
}

TEST_F(DialogTest, RadioButtonsCheckOneOfTheirGroup) {
    std::vector<int> checks;
    // Appends the pair A, B, so two calls leave four numbers to compare.
    auto read = [&checks] {
        checks.push_back(IsDlgButtonChecked(Dialog(), RADIO_A));
        checks.push_back(IsDlgButtonChecked(Dialog(), RADIO_B));
    };
    harness::QueueStep([&] {
        // Checks B from the program first, so that the click on A has a mark to take away.
        CheckRadioButton(Dialog(), RADIO_A, RADIO_B, RADIO_B);
        read();
        harness::Click(Item(RADIO_A), 3, 3);
    });
    harness::QueueStep([&] {
        read();
        harness::Click(Item(OK_BUTTON), 5, 5);
    });
    DialogBoxParam(instance, MAKEINTRESOURCE(600), 0, reinterpret_cast<DLGPROC>(TestDialogProc), 0);
    // The first pair, 0 and 1, follows CheckRadioButton; the second, 1 and 0, follows the click on
    // A.
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 1, 0}));
    std::vector<Event> clicks;
    for (const Event& e : Commands())
        if (e.code == BN_CLICKED) clicks.push_back(e);
    ASSERT_FALSE(clicks.empty());
    // The first click recorded is the user's on A, so CheckRadioButton itself sent no BN_CLICKED.
    EXPECT_EQ(clicks.front(), (Event{WM_COMMAND, RADIO_A, BN_CLICKED, 0, "A"}));
}

TEST_F(DialogTest, ComboBoxKeepsItemsWithTheirData) {
    // One message with the answer it must give.
    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    std::vector<std::string> texts;
    harness::QueueStep([&] {
        HWND combo = Item(COMBO);
        // The rows run in order and build on each other. Items keep the order in which they were
        // added, so "Chess" gets index 1 after "Monochrome" at 0. Selecting index 9 of three items
        // fails and also clears the selection, which is why the next CB_GETCURSEL gives CB_ERR and
        // not 2.
        const Step steps[] = {
            {CB_GETCURSEL, 0, 0, CB_ERR},
            {CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Monochrome"), 0},
            {CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Chess"), 1},
            {CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Chess 1"), 2},
            {CB_SETITEMDATA, 2, 9, CB_OKAY},
            {CB_GETITEMDATA, 2, 0, 9},
            {CB_GETITEMDATA, 7, 0, CB_ERR},
            {CB_SETCURSEL, 2, 0, 2},
            {CB_GETCURSEL, 0, 0, 2},
            {CB_GETCOUNT, 0, 0, 3},
            {CB_SETCURSEL, 9, 0, CB_ERR},
            {CB_GETCURSEL, 0, 0, CB_ERR},
            {CB_RESETCONTENT, 0, 0, CB_OKAY},
            {CB_GETCOUNT, 0, 0, 0},
        };
        // The message and wParam are printed with a failure, since the rows share one line of
        // code.
        for (const Step& s : steps)
            EXPECT_EQ(SendMessage(combo, s.message, s.wParam, s.lParam), s.expected)
                << "message " << s.message << " wParam " << s.wParam;
        harness::Click(Item(OK_BUTTON), 5, 5);
    });
    DialogBoxParam(instance, MAKEINTRESOURCE(600), 0, reinterpret_cast<DLGPROC>(TestDialogProc), 0);
}

TEST_F(DialogTest, GroupBoxServesAsADrawingSurface) {
    COLORREF inside = 0, outside = 0;
    harness::QueueStep([&] {
        HWND box = Item(GROUP);
        HDC dc = GetDC(box);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveTo(dc, 3, 12);
        LineTo(dc, 20, 12);
        // The old pen goes back before the context is released and the new one deleted, so the pen
        // is not destroyed while still selected.
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        DeleteObject(pen);
        // Read before the click that closes the dialog. The line runs along y = 12 with a
        // one-pixel pen, so (10, 12) lies on it and (10, 14), two rows below, must have kept
        // another colour.
        inside = harness::Pixel(box, 10, 12);
        outside = harness::Pixel(box, 10, 14);
        harness::Click(Item(OK_BUTTON), 5, 5);
    });
    DialogBoxParam(instance, MAKEINTRESOURCE(600), 0, reinterpret_cast<DLGPROC>(TestDialogProc), 0);
    EXPECT_EQ(inside, RGB(255, 0, 0));
    EXPECT_NE(outside, RGB(255, 0, 0));
}

TEST_F(DialogTest, ModelessChildDialogLivesInItsParent) {
    // Just the first two items, the edit fields. WS_CHILD places the dialog inside its parent, and
    // WS_VISIBLE makes CreateDialog show it without a ShowWindow call here.
    const DIALOG_DATA strip =
        DialogTemplate(0, 0, 100, 30, WS_CHILD | WS_VISIBLE | WS_BORDER, "", ITEMS, 2);
    RegisterDialogResource("STRIP", &strip);
    HWND parent = MakeRecordingWindow(instance, 300, 200);
    HWND dlg = CreateDialog(instance, "STRIP", parent, reinterpret_cast<DLGPROC>(TestDialogProc));
    ASSERT_TRUE(IsWindow(dlg));
    EXPECT_EQ(GetParent(dlg), parent);
    EXPECT_TRUE(IsWindowVisible(dlg));
    SetDlgItemText(dlg, EDIT_B, "-200.0000");
    EXPECT_EQ(harness::Text(GetDlgItem(dlg, EDIT_B)), "-200.0000");
    RECT r;
    GetWindowRect(dlg, &r);
    // 100 x 30 dialog units of 1.5 x 1.625 pixels, and the one-pixel border around them.
    EXPECT_EQ(r.right - r.left, 152);
    // 30 units make 48.75 pixels, rounded to 49, and the border adds 2.
    EXPECT_EQ(r.bottom - r.top, 51);
    // The test destroys the parent alone; the child dialog has to go with it.
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(dlg));
    // An unregistered name fails with -1 before any window is created.
    EXPECT_EQ(
        DialogBoxParam(instance, "NO SUCH DIALOG", 0, reinterpret_cast<DLGPROC>(TestDialogProc), 0),
        -1);
}

}  // namespace
