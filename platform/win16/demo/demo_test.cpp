// The demonstration program driven end to end through the harness, headless: its window,
// menu, modal dialog with every control kind, drawing, popup menu and common dialogs,
// checked from its state, its messages and its pixels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win16/demo/demo_program.h"
#include "platform/win16/harness.h"
#include "testing/paths.h"
#include "testing/temp_dir.h"

namespace {

// Runs the demonstration program from start to exit in one test and checks it from inside its own
// message loops. The steps are all queued before DemoMain is called, and each runs when the loop
// then active finds nothing else to do, so input sent by one step is checked by a later one. They
// share w, s and dlg by reference: the first step fills w and s, the first step inside the dialog
// fills dlg, and so their order is fixed. Checks on the whole run follow DemoMain's return.
constexpr COLORREF BACKGROUND = RGB(230, 230, 230), GRID = RGB(50, 50, 50);

TEST(DemonstrationProgram, RunsEndToEnd) {
    const HINSTANCE instance = harness::Start();
    lumo_test::TempDir dir("lumo demo scenes ");
    // Both the directory and the file name contain spaces, so the later comparison with the
    // state's path shows that the path came through whole.
    std::string scene = dir.Path("my scene.sc");
    std::ofstream(scene) << "x";
    std::string png = lumo_test::BinaryPath("win16_demo.png");

    HWND w = 0;
    DEMOSTATE* s = nullptr;
    HWND dlg = 0;
    harness::QueueStep([&] {
        w = harness::FindTopWindow("DemoClass", "Demo");
        ASSERT_TRUE(IsWindow(w));
        s = reinterpret_cast<DEMOSTATE*>(GetWindowLong(w, DEMO_STATE_LONG));
        ASSERT_NE(s, nullptr);
        struct Spot {
            int x, y;
            COLORREF colour;
        };
        // Neighbouring points pin positions exactly: x 120 must be red and x 121 background, so a
        // drawing shifted or scaled by one pixel fails.
        const Spot spots[] = {
            {30, 30, RGB(0, 160, 0)},   // Rectangle filled with the brush,
            {15, 30, GRID},             // outlined with the pen,
            {55, 30, BACKGROUND},       // right edge excluded.
            {90, 35, RGB(64, 64, 64)},  // Polygon.
            {120, 30, RGB(255, 0, 0)},  // SetPixel pattern.
            {121, 30, BACKGROUND},
            {155, 25, RGB(255, 255, 255)},  // Off-screen picture copied with BitBlt.
            {155, 20, RGB(0, 0, 0)},
            {183, 18, RGB(0, 0, 128)},  // Resource bitmap.
            {60, 100, GRID},            // Grid line, seen through the viewport origin.
            {250, 140, BACKGROUND},     // Region fill.
        };
        for (const Spot& p : spots)
            EXPECT_EQ(harness::Pixel(w, p.x, p.y), p.colour) << p.x << "," << p.y;
        harness::Click(w, 200, 120);
    });
    harness::QueueStep([&] {
        EXPECT_EQ(s->clicks, 1);
        EXPECT_EQ(s->lastClick.x, 200);
        EXPECT_EQ(s->lastClick.y, 120);
        // The grid line was visible in the first step, so this choice switches it off; the next
        // step expects neither a check mark nor a line.
        EXPECT_TRUE(harness::ChooseMenuCommand(w, DEMO_GRID));
        EXPECT_FALSE(harness::ChooseMenuCommand(w, DEMO_FRAME));  // Grayed in the template.
    });
    harness::QueueStep([&] {
        EXPECT_EQ(GetMenuState(GetMenu(w), DEMO_GRID, MF_BYCOMMAND) & MF_CHECKED, 0u);
        EXPECT_EQ(harness::Pixel(w, 60, 100), BACKGROUND);
        harness::ChooseMenuCommand(w, DEMO_DIALOG);
    });
    harness::QueueStep([&] {  // Inside the modal dialog's loop.
        dlg = harness::FindTopWindow(nullptr, "Demo dialog");
        ASSERT_TRUE(IsWindow(dlg));
        EXPECT_FALSE(IsWindowEnabled(w));
        EXPECT_EQ(harness::Text(GetDlgItem(dlg, DEMO_NAME)), "Demo");
        harness::Focus(GetDlgItem(dlg, DEMO_NAME));
        // Start 0 and end -1 select the whole text, so the typing below replaces "Demo" instead of
        // adding to it.
        SendDlgItemMessage(dlg, DEMO_NAME, EM_SETSEL, 0, MAKELONG(0, -1));
        harness::TypeText(0, "Sphere 1");
    });
    harness::QueueStep([&] {
        harness::Focus(GetDlgItem(dlg, DEMO_SHAPE));
        harness::PressKey(VK_DOWN);
    });
    harness::QueueStep([&] { harness::Click(GetDlgItem(dlg, DEMO_LARGE), 3, 3); });
    harness::QueueStep([&] {
        EXPECT_EQ(harness::Pixel(GetDlgItem(dlg, DEMO_PREVIEW), 20, 20), RGB(0, 160, 0));
        // Only the press is sent here. The button's own loop then keeps running, and the release
        // has to come from the next step, which runs inside that loop.
        harness::MouseDown(GetDlgItem(dlg, DEMO_BUMP), 5, 5);
    });
    harness::QueueStep([&] {  // Inside the held button's loop.
        EXPECT_TRUE(SendDlgItemMessage(dlg, DEMO_BUMP, BM_GETSTATE, 0, 0) & 0x0004);
        harness::MouseUp(GetDlgItem(dlg, DEMO_BUMP), 5, 5);
    });
    harness::QueueStep([&] { harness::Click(GetDlgItem(dlg, DEMO_OK), 5, 5); });
    harness::QueueStep([&] {  // Back in the program's own loop.
        EXPECT_FALSE(IsWindow(dlg));
        EXPECT_TRUE(IsWindowEnabled(w));
        EXPECT_EQ(s->dialogResult, 1);
        EXPECT_STREQ(s->name, "Sphere 1");
        EXPECT_EQ(s->shape, 11);
        EXPECT_TRUE(s->large);
        // Only a lower bound is checked, because the count depends on how many passes the loop
        // makes before the release.
        EXPECT_GE(s->bumps, 1);
        // The answer is scripted before the click, since a popup that appears without one fails
        // the test. The colour and file dialogs below follow the same order.
        harness::AnswerPopupMenu(DEMO_GRID);
        harness::RightClick(w, 100, 100);
    });
    harness::QueueStep([&] {
        EXPECT_EQ(harness::Pixel(w, 60, 100), GRID);
        harness::AnswerColorDialog(RGB(200, 0, 0));
        harness::ChooseMenuCommand(w, DEMO_COLOUR);
    });
    harness::QueueStep([&] {
        EXPECT_EQ(harness::Pixel(w, 30, 30), RGB(200, 0, 0));
        harness::AnswerFileDialog(scene);
        harness::ChooseMenuCommand(w, DEMO_OPEN);
    });
    harness::QueueStep([&] {
        // The title shows only the file name, while the state keeps the full path.
        EXPECT_EQ(harness::Text(w), "my scene.sc");
        EXPECT_STREQ(s->file, scene.c_str());
        EXPECT_TRUE(harness::SavePng(w, png));
        harness::CloseByWindowManager(w);
    });
    EXPECT_EQ(DemoMain(instance, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL), 0);
    // A program that left its loop early would leave steps unrun, and their checks would be missed
    // silently without this count.
    EXPECT_EQ(harness::StepsLeft(), 0);
    EXPECT_FALSE(IsWindow(w));
    std::vector<harness::DialogKind> kinds;
    for (const harness::ShownDialog& d : harness::ShownDialogs()) kinds.push_back(d.kind);
    EXPECT_EQ(kinds, (std::vector<harness::DialogKind>{harness::DialogKind::PopupMenu,
                                                       harness::DialogKind::Color,
                                                       harness::DialogKind::OpenFile}));
    EXPECT_EQ(harness::Ctl3dCalls(),
              (std::vector<std::string>{"Ctl3dRegister", "Ctl3dAutoSubclass", "Ctl3dUnregister"}));
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    // Reset also fails the test if a scripted answer was never used.
    harness::Reset();
}

}  // namespace
