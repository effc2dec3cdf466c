// The tracer window's menu TraceMenuClass as the window shows it.

#include <gtest/gtest.h>

#include <string>

#include "platform/win16/harness.h"
#include "win/resources/lumodlg.h"
#include "win/resources/resources.h"
#include "win/tracer/tracer_test_support.h"

namespace {

// A menu as text: "id text" per command, "-" per separator, "text{...}" per popup.
std::string Describe(const MENUITEM_DATA* items) {
    std::string out;
    for (int i = 0; items[i].flags != MF_END && i < 50; ++i) {
        const MENUITEM_DATA& item = items[i];
        if (!out.empty()) out += " ";
        if (item.flags & MF_SEPARATOR) {
            out += "-";
        } else if (item.flags & MF_POPUP) {
            out += std::string(item.text) + "{" + Describe(item.popup) + "}";
        } else {
            out += std::to_string(item.id) + " " + item.text;
        }
    }
    return out;
}

// The picture commands first, the live picture after them.
TEST(TraceMenu, OnePicturePopupWithTraceStopSaveAndCloseThenLive) {
    const WorkbenchResource* menu = FindWorkbenchResource(ResourceKind::Menu, "TraceMenuClass");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Describe(static_cast<const MENUITEM_DATA*>(menu->data)),
              "&Picture{1001 &Trace 1002 &Stop - 1003 Save &as TGA - 1004 &Close - 1006 &Live}");
}

using TraceMenuWindow = TracerTest;

// Every command of the popup is there and enabled in a new tracer window; the next-line
// command has no item.
TEST_F(TraceMenuWindow, TheWindowsMenuOffersItsFourCommands) {
    HWND tracer = OpenTracer(4, 3);
    ASSERT_NE(GetMenu(tracer), HMENU(0));
    for (UINT id : {CMD_TRACE, CMD_STOP, CMD_SAVE_TGA, CMD_TRACE_CLOSE, CMD_LIVE_TRACE}) {
        EXPECT_EQ(GetMenuState(GetMenu(tracer), id, MF_BYCOMMAND), 0u) << id;
    }
    EXPECT_EQ(GetMenuState(GetMenu(tracer), CMD_NEXT_LINE, MF_BYCOMMAND), UINT(-1));
    EXPECT_FALSE(harness::ChooseMenuCommand(tracer, CMD_NEXT_LINE));
}

}  // namespace
