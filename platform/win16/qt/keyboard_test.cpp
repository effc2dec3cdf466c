// The keyboard: key state, accelerators, keys typed into edit fields with Ctrl, and the
// message filter hook of modal dialogs.

#include <QtTest/qtestkeyboard.h>

#include <QWidget>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/win16_test_support.h"
#include "platform/win16/qt/window_widget.h"

using namespace win16test;

namespace {

constexpr UINT UNDO = 100, REDO = 101, SHIFTED = 102, CHARACTER = 103;

const MENUITEM_DATA EDIT_ITEMS[] = {
    {0, UNDO, "&Undo\tCtrl+Z"}, {MF_GRAYED, REDO, "&Redo\tCtrl+Y"}, {MF_END}};
const MENUITEM_DATA MENU[] = {{MF_POPUP, 0, "&Edit", EDIT_ITEMS}, {MF_END}};
const ACCEL KEYS[] = {{FVIRTKEY | FCONTROL, 'Z', UNDO},
                      {FVIRTKEY | FCONTROL, 'Y', REDO},
                      {FVIRTKEY | FCONTROL | FSHIFT, 'Z', SHIFTED},
                      {0, 'q', CHARACTER},
                      {ACCEL_END}};

class KeyboardTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        RegisterMenuResource("KeyMenu", MENU);
        RegisterAcceleratorResource("KeyTable", KEYS);
        hwnd = MakeMenuWindow(instance, "KeyClass", "KeyMenu", "Keys");
        ASSERT_TRUE(IsWindow(hwnd));
        table = LoadAccelerators(instance, "KeyTable");
        ASSERT_NE(table, 0);
        harness::PumpUntilIdle();
        harness::Focus(hwnd);
        harness::PumpUntilIdle();
        Log().clear();
    }
    // A program's loop: every message is offered to the table first.
    void PumpTranslating() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (TranslateAccelerator(hwnd, table, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The accelerator commands hwnd received ((id) for HIWORD 1), and the keys it was given.
    std::vector<WPARAM> Commands() const { return CommandsOf(hwnd, 1); }
    std::vector<WPARAM> KeysDown() const {
        std::vector<WPARAM> keys;
        for (const Received& r : Log())
            if (r.hwnd == hwnd && r.message == WM_KEYDOWN) keys.push_back(r.wParam);
        return keys;
    }

    HWND hwnd = 0;
    HACCEL table = 0;
};

TEST_F(KeyboardTest, KeysWithTheirModifiersBecomeTheCommandsOfTheTable) {
    const struct {
        const char* what;
        int vk;
        UINT keys;
        std::vector<WPARAM> commands;
        std::vector<WPARAM> dispatched;  // key messages that reached the window
    } cases[] = {
        {"Ctrl+Z", 'Z', MK_CONTROL, {UNDO}, {VK_CONTROL}},
        {"Z alone", 'Z', 0, {}, {'Z'}},
        {"Ctrl+Shift+Z", 'Z', MK_CONTROL | MK_SHIFT, {SHIFTED}, {VK_CONTROL, VK_SHIFT}},
        {"Shift+Z", 'Z', MK_SHIFT, {}, {VK_SHIFT, 'Z'}},
        // A grayed item's key is taken, and its command is not sent.
        {"Ctrl+Y, grayed", 'Y', MK_CONTROL, {}, {VK_CONTROL}},
    };
    for (const auto& c : cases) {
        Log().clear();
        harness::PressKey(c.vk, c.keys);
        PumpTranslating();
        EXPECT_EQ(Commands(), c.commands) << c.what;
        EXPECT_EQ(KeysDown(), c.dispatched) << c.what;
        EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, false) << c.what;  // released again
    }
    // The key a menu item shows after its tab is only text: a loop without the table sends
    // nothing.
    Log().clear();
    harness::PressKey('Z', MK_CONTROL);
    harness::PumpUntilIdle();
    EXPECT_TRUE(Commands().empty());
    for (const Received& r : Log()) EXPECT_NE(r.message, WM_COMMAND);
    EXPECT_EQ(KeysDown(), (std::vector<WPARAM>{VK_CONTROL, 'Z'}));

    Log().clear();
    harness::TypeText(0, "q");  // a character entry matches WM_CHAR
    PumpTranslating();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{CHARACTER});
}

TEST_F(KeyboardTest, NoCommandWhileTheMouseIsCapturedOrTheWindowDisabled) {
    SetCapture(hwnd);
    harness::PressKey('Z', MK_CONTROL);
    PumpTranslating();
    ReleaseCapture();
    EXPECT_TRUE(Commands().empty());
    // The menu's item states decide, as the program sets them.
    EnableMenuItem(GetMenu(hwnd), REDO, MF_BYCOMMAND | MF_ENABLED);
    harness::PressKey('Y', MK_CONTROL);
    PumpTranslating();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{REDO});
    // Key messages queued by the program itself, as a disabled window gets no input.
    EnableWindow(hwnd, FALSE);
    Log().clear();
    PostMessage(hwnd, WM_KEYDOWN, VK_CONTROL, 1);
    PostMessage(hwnd, WM_KEYDOWN, 'Y', 1);
    PostMessage(hwnd, WM_KEYUP, VK_CONTROL, 1);
    PumpTranslating();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(KeysDown(), std::vector<WPARAM>{VK_CONTROL});  // 'Y' was taken
    EnableWindow(hwnd, TRUE);
}

TEST_F(KeyboardTest, KeyStateIsAsOfTheLastKeyMessageTaken) {
    harness::PressKey('Z', MK_CONTROL);
    std::vector<std::pair<WPARAM, bool>> seen;  // each key message with the Ctrl state
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
            seen.push_back({msg.wParam, GetKeyState(VK_CONTROL) < 0});
        DispatchMessage(&msg);
    }
    const std::vector<std::pair<WPARAM, bool>> expected = {
        {VK_CONTROL, true}, {'Z', true}, {'Z', true}, {VK_CONTROL, false}};
    EXPECT_EQ(seen, expected);
}

TEST_F(KeyboardTest, AModifierReleasedElsewhereIsReleasedBeforeTheNextKey) {
    QWidget* surface = win16::InputWidget(hwnd);
    ASSERT_NE(surface, nullptr);
    QWidget elsewhere;  // no window of the program: a message box, say
    QTest::keyPress(surface, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(&elsewhere, Qt::Key_Control, Qt::NoModifier);
    QTest::keyClick(surface, Qt::Key_Z, Qt::NoModifier);
    PumpTranslating();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(KeysDown(), (std::vector<WPARAM>{VK_CONTROL, 'Z'}));
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
}

TEST_F(KeyboardTest, AKeyReleasedForAWindowThatWentAwayIsUp) {
    HWND other = MakeRecordingWindow(instance);
    PostMessage(other, WM_KEYDOWN, VK_CONTROL, 1);
    harness::PumpUntilIdle();
    ASSERT_TRUE(GetKeyState(VK_CONTROL) < 0);
    PostMessage(other, WM_KEYUP, VK_CONTROL, 1);
    DestroyWindow(other);  // before the release was taken
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
}

TEST_F(KeyboardTest, AnEditFieldGetsTheCtrlKeysTheLoopDoesNotTranslate) {
    HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 100, 20, hwnd,
                             static_cast<HMENU>(7), instance, nullptr);
    ASSERT_NE(edit, 0);
    harness::TypeText(edit, "abc");
    harness::PumpUntilIdle();
    // Translated, Ctrl+Z is the window's command: the field's own undo does not happen.
    harness::PressKey('Z', MK_CONTROL);
    PumpTranslating();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{UNDO});
    EXPECT_EQ(harness::Text(edit), "abc");
    // Not translated, a Ctrl key reaches the field: Ctrl+A selects everything.
    harness::PressKey('A', MK_CONTROL);
    harness::PumpUntilIdle();
    harness::TypeText(0, "x");
    harness::PumpUntilIdle();
    EXPECT_EQ(harness::Text(edit), "x");
}

TEST_F(KeyboardTest, TablesMadeByTheProgramAreItsToDestroy) {
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'K', 55}};
    HACCEL own = CreateAcceleratorTable(keys, 1);
    ASSERT_NE(own, 0);
    harness::PressKey('K', MK_CONTROL);
    MSG msg;
    int commands = 0;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) commands += TranslateAccelerator(hwnd, own, &msg);
    EXPECT_EQ(commands, 1);
    EXPECT_TRUE(DestroyAcceleratorTable(own));
    EXPECT_FALSE(DestroyAcceleratorTable(own));
    EXPECT_FALSE(DestroyAcceleratorTable(table));  // a resource's table stays
    EXPECT_EQ(LoadAccelerators(instance, "KeyTable"), table);
    EXPECT_EQ(LoadAccelerators(instance, "NoSuchTable"), 0);
}

// A modal dialog's loop shows every message to the message filter hook first.
const DIALOGITEM_DATA DIALOG_ITEMS[] = {{"BUTTON", IDOK, "&OK", 5, 5, 40, 14, BS_DEFPUSHBUTTON}};
constexpr DIALOG_DATA DIALOG =
    DialogTemplate(10, 10, 60, 30, WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Filtered", DIALOG_ITEMS);

BOOL EndOnOk(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && wParam == IDOK) EndDialog(dialog, 1);
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

struct Filtered {
    int code;
    UINT message;
    HWND hwnd;
    bool operator==(const Filtered&) const = default;
};
std::vector<Filtered> firstSaw, secondSaw;
HHOOK firstHook = 0, secondHook = 0;

LRESULT FirstFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    if (msg.message >= WM_USER) firstSaw.push_back({code, msg.message, msg.hwnd});
    return CallNextHookEx(firstHook, code, wParam, lParam);
}
LRESULT SecondFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    if (msg.message >= WM_USER) secondSaw.push_back({code, msg.message, msg.hwnd});
    if (msg.message == WM_USER + 1) return TRUE;  // taken: not dispatched
    return CallNextHookEx(secondHook, code, wParam, lParam);
}

TEST_F(KeyboardTest, TheHookSeesTheMessagesOfAModalDialogAndMayTakeThem) {
    RegisterDialogResource(9001, &DIALOG);
    firstSaw.clear();
    secondSaw.clear();
    firstHook = SetWindowsHookEx(WH_MSGFILTER, FirstFilter, instance, 0);
    secondHook = SetWindowsHookEx(WH_MSGFILTER, SecondFilter, instance, 0);  // called first
    ASSERT_NE(firstHook, 0);
    ASSERT_NE(secondHook, 0);
    ASSERT_NE(secondHook, firstHook);
    harness::QueueStep([this] {
        PostMessage(hwnd, WM_USER + 1, 0, 0);
        PostMessage(hwnd, WM_USER + 2, 0, 0);
        HWND dialog = harness::FindTopWindow(nullptr, "Filtered");
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(9001), hwnd, EndOnOk), 1);
    const std::vector<Filtered> second = {{MSGF_DIALOGBOX, WM_USER + 1, hwnd},
                                          {MSGF_DIALOGBOX, WM_USER + 2, hwnd}};
    const std::vector<Filtered> first = {{MSGF_DIALOGBOX, WM_USER + 2, hwnd}};
    EXPECT_EQ(secondSaw, second);
    EXPECT_EQ(firstSaw, first);
    EXPECT_EQ(Messages(hwnd), std::vector<UINT>{WM_USER + 2});
    // The main loop's messages are none of the hook's business.
    EXPECT_TRUE(UnhookWindowsHookEx(secondHook));
    EXPECT_FALSE(UnhookWindowsHookEx(secondHook));
    PostMessage(hwnd, WM_USER + 3, 0, 0);
    harness::PumpUntilIdle();
    EXPECT_EQ(firstSaw.size(), 1u);
    EXPECT_TRUE(UnhookWindowsHookEx(firstHook));
}

}  // namespace
