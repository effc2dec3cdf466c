// The keyboard inside a modal dialog: mnemonics typed with Alt (a label's leads to the field
// after it, a button's own letter presses it, a letter two controls share moves the focus from
// one to the next), and Tab and the first focus selecting the text of the field they reach.

#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

enum : int { NAME = 101, COLORTABLE, ALPHA, BETA, CANCEL, OK_BUTTON, INSIDE };

constexpr DWORD FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
const DIALOGITEM_DATA ITEMS[] = {
    {"STATIC", -1, "&Name", 5, 6, 30, 8, SS_LEFT},
    {"EDIT", NAME, "abc", 40, 5, 40, 12, FIELD},
    {"BUTTON", COLORTABLE, "&Colortable", 5, 20, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", ALPHA, "&Alpha", 60, 20, 30, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", BETA, "&Beta", 90, 20, 30, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", -1, "&Group", 5, 36, 80, 22, BS_GROUPBOX | WS_GROUP},
    {"EDIT", INSIDE, "def", 10, 44, 40, 12, FIELD},
    {"BUTTON", CANCEL, "&Cancel", 5, 60, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", OK_BUTTON, "&OK", 50, 60, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DIALOG_DATA DIALOG =
    DialogTemplate(10, 10, 130, 80, WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Mnemonics", ITEMS);

std::vector<std::pair<int, int>> commands;  // (id, notification)

// Returns FALSE from WM_INITDIALOG and sets no focus: the dialog gives it.
BOOL MnemonicDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND) return FALSE;
    commands.push_back({static_cast<int>(wParam), HIWORD(lParam)});
    if (wParam == OK_BUTTON || wParam == CANCEL) EndDialog(dlg, static_cast<int>(wParam));
    return TRUE;
}

HWND Dialog() { return harness::FindTopWindow(nullptr, "Mnemonics"); }
HWND Item(int id) { return GetDlgItem(Dialog(), id); }
int FocusId() { return GetDlgCtrlID(GetFocus()); }
void Alt(char letter) { harness::PressKey(letter, harness::ALT_KEY); }

std::vector<std::pair<int, int>> Clicks() {
    std::vector<std::pair<int, int>> out;
    for (auto c : commands)
        if (c.second == BN_CLICKED) out.push_back(c);
    return out;
}

class MnemonicTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        RegisterDialogResource("MNEMONICS", &DIALOG);
        commands.clear();
    }
    int Run() {
        return DialogBoxParam(instance, "MNEMONICS", 0,
                              reinterpret_cast<DLGPROC>(MnemonicDialogProc), 0);
    }
};

// Where the focus is and which buttons were pressed after each key, from the first focus.
TEST_F(MnemonicTest, AltAndALetterReachesTheNextControlWithIt) {
    struct Step {
        const char* keys;
        std::function<void()> press;
        int focus;
        std::vector<std::pair<int, int>> clicks;
    };
    const Step steps[] = {
        {"at first", [] {}, NAME, {}},
        {"Alt+C", [] { Alt('C'); }, COLORTABLE, {}},
        {"Alt+C again", [] { Alt('C'); }, CANCEL, {}},
        {"Alt+C once more", [] { Alt('C'); }, COLORTABLE, {}},
        {"Alt+G", [] { Alt('G'); }, INSIDE, {}},
        {"Alt+C after the group", [] { Alt('C'); }, CANCEL, {}},
        {"Alt+N", [] { Alt('N'); }, NAME, {}},
        {"Alt+B", [] { Alt('B'); }, BETA, {{BETA, BN_CLICKED}}},
        {"Alt+Q, no control's", [] { Alt('Q'); }, BETA, {{BETA, BN_CLICKED}}},
    };
    for (const Step& step : steps) {
        harness::QueueStep([&step] {
            SCOPED_TRACE(step.keys);
            step.press();
        });
        harness::QueueStep([&step] {
            SCOPED_TRACE(step.keys);
            EXPECT_EQ(FocusId(), step.focus);
            EXPECT_EQ(Clicks(), step.clicks);
        });
    }
    harness::QueueStep([] {
        EXPECT_EQ(IsDlgButtonChecked(Dialog(), BETA), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(Dialog(), ALPHA), static_cast<UINT>(BST_UNCHECKED));
        Alt('O');  // "&OK" has its letter alone: pressed
    });
    EXPECT_EQ(Run(), OK_BUTTON);
    EXPECT_EQ(Clicks(), (std::vector<std::pair<int, int>>{{BETA, BN_CLICKED}, {OK_BUTTON, 0}}));
}

// A field reached from the keyboard (the first focus, Tab, Shift+Tab, a label's mnemonic) has
// its whole text selected, so what is typed replaces it, as a field's number is retyped.
TEST_F(MnemonicTest, AFieldReachedByTheKeyboardHasItsTextSelected) {
    harness::QueueStep([] { harness::TypeText(0, "1"); });
    harness::QueueStep([] {
        harness::PressKey(VK_TAB);  // Colortable
        harness::PressKey(VK_TAB);  // Alpha
        harness::PressKey(VK_TAB);  // the field of the group
    });
    harness::QueueStep([] { harness::TypeText(0, "2"); });
    harness::QueueStep([] {
        harness::PressKey(VK_TAB, MK_SHIFT);
        harness::PressKey(VK_TAB);
    });
    harness::QueueStep([] { harness::TypeText(0, "3"); });
    harness::QueueStep([] { Alt('N'); });
    harness::QueueStep([] { harness::TypeText(0, "4"); });
    harness::QueueStep([] {
        EXPECT_EQ(harness::Text(Item(NAME)), "4");
        EXPECT_EQ(harness::Text(Item(INSIDE)), "3");
        harness::PressKey(VK_RETURN);
    });
    EXPECT_EQ(Run(), OK_BUTTON);
}

}  // namespace
