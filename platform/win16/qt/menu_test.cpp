// Menus from templates: initial marks, check and gray states, commands chosen from the menu
// bar and from a popup.

#include <gtest/gtest-spi.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

// The tests give a window a menu built from the nested templates below and drive it through the
// menu calls, the harness and key presses. A choice triggers a toolkit action, whose handler puts
// the item's mark back as the program set it and posts WM_COMMAND to the window. The command
// arrives only when the queue is pumped, so tests pump before they expect one, while marks can be
// read at once.
const MENUITEM_DATA INSERT_ITEMS[] = {
    {0, 1020, "&Sphere"}, {0, 1021, "&Plane"}, {MF_SEPARATOR}, {0, 1024, "&Light"}, {MF_END}};
// "&Insert" puts the sphere and plane commands two popups below the bar, so finding 1020 from the
// top menu takes a search that goes down more than one level.
const MENUITEM_DATA OBJECT_ITEMS[] = {
    {MF_POPUP, 0, "&Insert", INSERT_ITEMS}, {0, 1033, "&Delete"}, {MF_END}};
const MENUITEM_DATA OPTION_ITEMS[] = {{MF_CHECKED, 1027, "&Z Division"},
                                      {MF_GRAYED, 1036, "&Camera"},
                                      {MF_SEPARATOR},
                                      {MF_CHECKED, 1028, "&Grid"},
                                      {MF_END}};
// Order matters: GetSubMenu addresses these by position, 0 for "&Object", 1 for "&Options" and 2
// for the plain command. The first two share a mnemonic on purpose.
const MENUITEM_DATA MENU[] = {{MF_POPUP, 0, "&Object", OBJECT_ITEMS},
                              {MF_POPUP, 0, "&Options", OPTION_ITEMS},
                              {0, 1065, "&Editor"},
                              {MF_END}};

class MenuTest : public LayerTest {
  protected:
    // The template is registered before the window that names it is made. Pumping and then
    // clearing the log keeps messages from the window's creation out of what a test counts.
    void SetUp() override {
        LayerTest::SetUp();
        RegisterMenuResource("TestMenu", MENU);
        hwnd = MakeMenuWindow(instance, "MenuClass", "TestMenu", "With menu");
        ASSERT_TRUE(IsWindow(hwnd));
        harness::PumpUntilIdle();
        Log().clear();
    }
    std::vector<WPARAM> Commands() const { return CommandsOf(hwnd, 0); }
    HWND hwnd = 0;
};

TEST_F(MenuTest, TemplateMarksAndStatesChangeOnlyWhenTheProgramSaysSo) {
    HMENU menu = GetMenu(hwnd);
    ASSERT_TRUE(menu);
    HMENU options = GetSubMenu(menu, 1);
    ASSERT_TRUE(options);
    EXPECT_EQ(GetSubMenu(menu, 2), 0);  // A command, not a popup.
    struct Case {
        UINT id;
        UINT state;
    };
    for (Case c : {Case{1027, MF_CHECKED}, Case{1036, MF_GRAYED}, Case{1028, MF_CHECKED},
                   Case{1020, 0}, Case{1065, 0}})
        EXPECT_EQ(GetMenuState(menu, c.id, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), c.state)
            << c.id;
    EXPECT_EQ(GetMenuState(menu, 9999, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Each call returns the previous mark, so the second, made through the popup's own handle,
    // returns MF_UNCHECKED because the first already cleared that same item.
    EXPECT_EQ(CheckMenuItem(menu, 1027, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(options, 1027, MF_BYCOMMAND | MF_UNCHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(menu, 1027, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(EnableMenuItem(menu, 1033, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    DrawMenuBar(hwnd);

    // Choosing toggles nothing by itself: the program sets the marks it wants.
    EXPECT_TRUE(harness::ChooseMenuCommand(hwnd, 1028));
    EXPECT_TRUE(harness::ChooseMenuCommand(hwnd, 1065));
    EXPECT_FALSE(harness::ChooseMenuCommand(hwnd, 1036));  // Grayed.
    // Grayed by the EnableMenuItem call above, not by the template.
    EXPECT_FALSE(harness::ChooseMenuCommand(hwnd, 1033));
    harness::PumpUntilIdle();
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{1028, 1065}));
    // The toolkit toggles a checkable action when it is chosen; the handler reapplies the stored
    // flags, which a choice leaves alone.
    EXPECT_EQ(GetMenuState(menu, 1028, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EnableMenuItem(menu, 1036, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_TRUE(harness::ChooseMenuCommand(hwnd, 1036));
}

// What the menu shows: a mark beside checked items and nothing (no empty box) beside the
// others, following the program's CheckMenuItem calls and not the user's choices.
TEST_F(MenuTest, OnlyCheckedItemsShowAMark) {
    HMENU menu = GetMenu(hwnd);
    // "box" would be a checkable item without its mark, drawn as an empty box, and "bad" a checked
    // item that isn't checkable; neither should ever appear.
    auto shown = [menu](UINT id) {
        QAction* action = win16::MenuAction(menu, id);
        if (!action) return std::string("missing");
        if (!action->isCheckable()) return std::string(action->isChecked() ? "bad" : "plain");
        return std::string(action->isChecked() ? "mark" : "box");
    };
    EXPECT_EQ(shown(1027), "mark");
    EXPECT_EQ(shown(1020), "plain");
    EXPECT_EQ(shown(1065), "plain");
    CheckMenuItem(menu, 1020, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuItem(menu, 1027, MF_BYCOMMAND | MF_UNCHECKED);
    EXPECT_EQ(shown(1020), "mark");
    EXPECT_EQ(shown(1027), "plain");
    EXPECT_TRUE(harness::ChooseMenuCommand(hwnd, 1020));
    EXPECT_TRUE(harness::ChooseMenuCommand(hwnd, 1027));
    EXPECT_EQ(shown(1020), "mark");
    EXPECT_EQ(shown(1027), "plain");
    harness::PumpUntilIdle();
}

TEST_F(MenuTest, PopupChoiceArrivesAfterwardsAsAQueuedCommand) {
    HMENU object = GetSubMenu(GetMenu(hwnd), 0);
    // The answer is set up first because TrackPopupMenu runs its own loop and returns only once
    // the popup is gone.
    harness::AnswerPopupMenu(1021);
    POINT p{30, 40};
    ClientToScreen(hwnd, &p);
    EXPECT_TRUE(TrackPopupMenu(object, TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd, nullptr));
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    EXPECT_EQ(harness::ShownDialogs()[0].kind, harness::DialogKind::PopupMenu);
    EXPECT_TRUE(Commands().empty());  // Not yet dispatched.
    harness::PumpUntilIdle();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{1021});
    // Dismissing the popup chooses nothing.
    harness::AnswerPopupMenu(0);
    TrackPopupMenu(object, TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd, nullptr);
    harness::PumpUntilIdle();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{1021});
}

// "&Object" and "&Options" share their letter: Alt+O opens "&Object" every time, and O
// typed while it is open (none of its items has the letter) moves on to "&Options", then
// back; a letter of an item of the open menu stays the item's.
TEST_F(MenuTest, AltAndASharedLetterOpensTheFirstItemWithItEveryTime) {
    auto* bar = win16::LiveWindow(hwnd)->outer->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    auto open = [bar] {
        harness::PumpUntilIdle();
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !bar->activeAction()) return std::string("none");
        return win16::ToUtf8(bar->activeAction()->text());
    };
    // Repeated because a toolkit that hands the shared letter to the items in turn would pass the
    // first round and fail the second.
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        harness::PressKey('O', harness::ALT_KEY);
        EXPECT_EQ(open(), "&Object");
        harness::PressKey(VK_ESCAPE);
        harness::PressKey(VK_ESCAPE);
        EXPECT_EQ(open(), "none");
    }
    harness::PressKey('O', harness::ALT_KEY);
    EXPECT_EQ(open(), "&Object");
    // With "&Object" open, the sharing items are {"&Object", "&Options"} and the next one is
    // taken; from "&Options", the last, it wraps to the front.
    harness::PressKey('O');
    EXPECT_EQ(open(), "&Options");
    harness::PressKey('O');
    EXPECT_EQ(open(), "&Object");
    harness::PressKey('O');
    EXPECT_EQ(open(), "&Options");
    EXPECT_TRUE(Commands().empty());
    // "&Grid" in the open "&Options" has this letter, so the bar leaves the key to the popup,
    // which chooses 1028.
    harness::TypeText(0, "g");
    harness::PumpUntilIdle();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{1028});
}

// No answer is set up here, so the harness must report the popup as a failure, and TrackPopupMenu
// must still return.
TEST_F(MenuTest, AnUnexpectedPopupFailsTheTest) {
    HMENU object = GetSubMenu(GetMenu(hwnd), 0);
    EXPECT_NONFATAL_FAILURE(TrackPopupMenu(object, 0, 10, 10, 0, hwnd, nullptr),
                            "Unexpected popup menu");
}

}  // namespace
