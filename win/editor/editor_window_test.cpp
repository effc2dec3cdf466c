// The editor window headless: creation, options and their check marks, view commands, and
// the tool strip's fields and buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "win/editor/editor_test_support.h"
#include "win/editor/selection.h"
#include "win/editor/tool_strip.h"
#include "win/editor/view.h"
#include "win/project_state.h"
#include "win/win_test_support.h"
#include "win/window_walk.h"
#include "win/workbench.h"

namespace {

using EditorWindow = EditorTest;

bool Checked(HWND hwnd, UINT id) {
    return (GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST_F(EditorWindow, NewEditorStartsWithOptionsChecksAndViewFields) {
    const EDITSTATE& s = State();
    EXPECT_EQ(OPT_ZDIV | OPT_GRID | OPT_DBLBUF, s.options);
    EXPECT_EQ(Scene(), s.scene);
    for (UINT id : {CMD_ZDIV, CMD_GRID, CMD_DBLBUF}) EXPECT_TRUE(Checked(editor, id)) << id;
    EXPECT_FALSE(GetMenuState(GetMenu(editor), CMD_CAMERA, MF_BYCOMMAND) & MF_GRAYED);
    const std::pair<int, const char*> fields[] = {
        {IDC_STRIP_POS_X, "0.0000"}, {IDC_STRIP_POS_Y, "0.0000"}, {IDC_STRIP_POS_Z, "-200.0000"},
        {IDC_STRIP_ROT_X, "0.0000"}, {IDC_STRIP_ROT_Y, "0.0000"}, {IDC_STRIP_ROT_Z, "0.0000"},
    };
    for (auto [id, text] : fields) EXPECT_EQ(text, Field(id)) << id;
    // The strip sits one pixel below the drawing area and spans the client width.
    RECT client, strip;
    GetClientRect(editor, &client);
    GetWindowRect(Strip(), &strip);
    POINT topLeft = {0, s.area.bottom + 1};
    ClientToScreen(editor, &topLeft);
    EXPECT_EQ(topLeft.y, strip.top);
    EXPECT_EQ(topLeft.x, strip.left);
    EXPECT_EQ(client.right, strip.right - strip.left);
    EXPECT_EQ(client.bottom - s.area.bottom, strip.bottom - strip.top);
}

TEST_F(EditorWindow, ResizeKeepsTheStripBelowTheAreaAndTheViewCentred) {
    SizeArea(editor, 250, 180);
    RECT client, strip;
    GetClientRect(editor, &client);
    GetWindowRect(Strip(), &strip);
    POINT topLeft = {0, State().area.bottom + 1};
    ClientToScreen(editor, &topLeft);
    EXPECT_EQ(topLeft.y, strip.top);
    EXPECT_EQ(client.right, strip.right - strip.left);
    // The back face's centre lines cross at the middle of the new area.
    EXPECT_TRUE(ShowsNear(editor, {125, 60}, RGB(50, 50, 50), 0));
    EXPECT_TRUE(ShowsNear(editor, {95, 90}, RGB(50, 50, 50), 0));
}

TEST_F(EditorWindow, EditorWithoutItsStateBlockIsNotOpened) {
    ASSERT_NO_FATAL_FAILURE(ChooseWithNoGlobalMemory(project, CMD_PROJECT_EDITOR));
    EXPECT_EQ(0, harness::FindTopWindow("EditClass", "Editor[1.2]"));
    EXPECT_EQ(1, CountClassWindows("EditClass"));
    EXPECT_EQ("Could not open Editor Window !", OnlyMessageBox().text);
    // The first editor is untouched and the next one opens.
    EXPECT_NE(0, OpenEditor());
}

TEST_F(EditorWindow, WithoutItsStripTheEditorDrawsOnTheWholeClientArea) {
    // A strip template whose control cannot be made: the strip is not created.
    static const DIALOGITEM_DATA badItems[] = {{"NoSuchClass", 301, "", 0, 0, 24, 12, 0}};
    static const DIALOG_DATA badStrip = {
        0, 0, 167, 31, WS_CHILD | WS_VISIBLE | WS_BORDER, "", 8, "MS Sans Serif", badItems, 1};
    const WorkbenchResource* strip =
        FindWorkbenchResource(ResourceKind::Dialog, nullptr, DLG_STRIP);
    ASSERT_NE(nullptr, strip);
    RegisterDialogResource(DLG_STRIP, &badStrip);
    harness::ClearShownDialogs();
    harness::AnswerMessageBox(IDOK);
    HWND bare = OpenEditor();
    RegisterDialogResource(DLG_STRIP, static_cast<const DIALOG_DATA*>(strip->data));
    ASSERT_NE(0, bare);
    const harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ("Could not open EditFunctionsWindow.", box.text);
    EXPECT_EQ("FEHLER", box.caption);
    EXPECT_EQ(UINT(MB_SYSTEMMODAL), box.style);
    EXPECT_EQ(0, Strip(bare));
    RECT client;
    GetClientRect(bare, &client);
    EXPECT_EQ(client.right, State(bare).area.right);
    EXPECT_EQ(client.bottom, State(bare).area.bottom);
    // Resizing and the view commands go on without it; the grid box is centred in the area.
    harness::ResizeByWindowManager(bare, 300, 200);
    harness::PumpUntilIdle();
    EXPECT_EQ(300, State(bare).area.right);
    EXPECT_EQ(200, State(bare).area.bottom);
    Choose(bare, CMD_VIEW_XY);
    EXPECT_TRUE(ShowsNear(bare, {150, 100}, RGB(50, 50, 50), 1));
}

TEST_F(EditorWindow, OptionCommandsToggleTheirBitAndCheckMark) {
    const std::pair<UINT, WORD> options[] = {
        {CMD_ZDIV, OPT_ZDIV}, {CMD_GRID, OPT_GRID}, {CMD_DBLBUF, OPT_DBLBUF}};
    for (auto [id, bit] : options) {
        Choose(editor, id);
        EXPECT_FALSE(State().options & bit) << id;
        EXPECT_FALSE(Checked(editor, id)) << id;
        Choose(editor, id);
        EXPECT_TRUE(State().options & bit) << id;
        EXPECT_TRUE(Checked(editor, id)) << id;
    }
    // "&Camera" opens dialog 600 on the project's scene and leaves the view as it was.
    const EDITSTATE before = State();
    DialogNotes().clear();
    EXPECT_TRUE(harness::ChooseMenuCommand(editor, CMD_CAMERA));
    harness::PumpUntilIdle();
    ASSERT_EQ(DialogNotes().size(), 1u);
    EXPECT_EQ(DialogNotes()[0].caption, "Camera");
    EXPECT_EQ(DialogNotes()[0].param, reinterpret_cast<LPARAM>(&ProjectStateOf(project)->scene));
    EXPECT_EQ(before.options, State().options);
    EXPECT_EQ(before.viewRot.x, State().viewRot.x);
    EXPECT_EQ(before.viewPos.z, State().viewPos.z);
}

TEST_F(EditorWindow, ViewCommandsSetTheRotationAndKeepAChangedPosition) {
    TypeField(IDC_STRIP_POS_X, "25", IDC_STRIP_POS_Y);
    ASSERT_EQ(25.0, State().viewPos.x);
    const std::pair<UINT, VECTOR> views[] = {
        {CMD_VIEW_ZY, {0, 90, 0}}, {CMD_VIEW_XZ, {90, 0, 0}}, {CMD_VIEW_XY, {0, 0, 0}}};
    for (auto [id, rot] : views) {
        Choose(editor, id);
        EXPECT_EQ(rot.x, State().viewRot.x) << id;
        EXPECT_EQ(rot.y, State().viewRot.y) << id;
        EXPECT_EQ(rot.z, State().viewRot.z) << id;
        EXPECT_EQ(25.0, State().viewPos.x) << id;
        EXPECT_EQ(-200.0, State().viewPos.z) << id;
    }
    Choose(editor, CMD_VIEW_ZY);
    EXPECT_EQ("90.0000", Field(IDC_STRIP_ROT_Y));
    EXPECT_EQ("25.0000", Field(IDC_STRIP_POS_X));
}

TEST_F(EditorWindow, PaintsBackgroundGridAndTheOpenFrontFace) {
    // The back face's centre line x = 0 runs through the window centre; between its lines
    // (33 pixels apart across, 25 down) and the camera's rays the background shows.
    EXPECT_TRUE(ShowsNear(editor, {200, 100}, RGB(50, 50, 50), 1));
    EXPECT_EQ(BACKGROUND, harness::Pixel(editor, 228, 140));
    Choose(editor, CMD_GRID);
    EXPECT_FALSE(ShowsNear(editor, {200, 100}, RGB(50, 50, 50), 1));
    // Without double buffering the picture is the same.
    Choose(editor, CMD_GRID);
    Choose(editor, CMD_DBLBUF);
    EXPECT_TRUE(ShowsNear(editor, {200, 100}, RGB(50, 50, 50), 1));
    EXPECT_EQ(BACKGROUND, harness::Pixel(editor, 228, 140));
}

TEST_F(EditorWindow, OnlyTheEditorWhoseOptionChangedRepaints) {
    HWND second = OpenEditor();
    ASSERT_NE(second, 0);
    SizeArea(second, 400, 300);
    // A light placed behind every editor's back: no broadcast tells them about it.
    ED_OBJ* light = Insert(CMD_INSERT_LIGHT, {0, 0, 0});
    ASSERT_NE(light, nullptr);
    light->pos = {50, 50, 0};
    const POINT arm = {At({60, 50, 0}).x, At({60, 50, 0}).y};
    EXPECT_FALSE(ShowsNear(editor, arm, RGB(255, 255, 0)));
    Choose(editor, CMD_DBLBUF);
    EXPECT_TRUE(ShowsNear(editor, arm, RGB(255, 255, 0)));
    EXPECT_FALSE(ShowsNear(second, arm, RGB(255, 255, 0)));
    EXPECT_TRUE(State(second).options & OPT_DBLBUF);
    // Each editor has a menu of its own: the other keeps its check mark.
    EXPECT_FALSE(Checked(editor, CMD_DBLBUF));
    EXPECT_TRUE(Checked(second, CMD_DBLBUF));
}

TEST_F(EditorWindow, TypedFieldSetsTheViewAndRepaints) {
    auto row = [&] {
        std::vector<COLORREF> pixels;
        for (int x = 0; x < 400; ++x) pixels.push_back(harness::Pixel(editor, x, 100));
        return pixels;
    };
    const std::vector<COLORREF> before = row();
    TypeField(IDC_STRIP_ROT_Y, "45", IDC_STRIP_ROT_Z);
    EXPECT_EQ(45.0, State().viewRot.y);
    // Turned by 45 degrees the grid box shows differently.
    EXPECT_NE(before, row());
    // A typed 0.1 is read in single precision.
    TypeField(IDC_STRIP_POS_X, "0.1", IDC_STRIP_POS_Y);
    EXPECT_EQ(double(0.1f), State().viewPos.x);
    EXPECT_NEAR(0.100000001490116, State().viewPos.x, 1e-15);
    // Text that is not a number keeps the value.
    TypeField(IDC_STRIP_POS_Y, "abc", IDC_STRIP_POS_Z);
    EXPECT_EQ(0.0, State().viewPos.y);
}

TEST_F(EditorWindow, OneClickOfAMoveButtonStepsOnce) {
    harness::Click(GetDlgItem(Strip(), IDC_STRIP_MOV_R), 5, 5);
    harness::PumpUntilIdle();
    EXPECT_EQ(0.1, State().viewPos.x);
    EXPECT_EQ("0.1000", Field(IDC_STRIP_POS_X));
    harness::Click(GetDlgItem(Strip(), IDC_STRIP_MOV_I), 5, 5);
    harness::PumpUntilIdle();
    EXPECT_EQ(-200.1, State().viewPos.z);
}

TEST_F(EditorWindow, HeldButtonGrowsItsStepOncePerPass) {
    struct Case {
        int button;
        double* value;
        double sign;
    };
    EDITSTATE& s = State();
    const Case cases[] = {{IDC_STRIP_MOV_R, &s.viewPos.x, +1},
                          {IDC_STRIP_ROT_XP, &s.viewRot.x, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        HWND button = GetDlgItem(Strip(), c.button);
        const double start = *c.value;
        std::vector<double> seen;  // the value at the end of each pass
        harness::QueueStep([&] { seen.push_back(*c.value); });
        harness::QueueStep([&] { seen.push_back(*c.value); });
        harness::QueueStep([&] {
            seen.push_back(*c.value);
            harness::MouseUp(button, 5, 5);
        });
        harness::MouseDown(button, 5, 5);
        harness::PumpUntilIdle();
        ASSERT_EQ(3u, seen.size());
        EXPECT_NEAR(start + c.sign * 0.1, seen[0], 1e-12);
        EXPECT_NEAR(start + c.sign * 0.7, seen[1], 1e-12);
        EXPECT_NEAR(start + c.sign * 1.8, seen[2], 1e-12);
        // The release reaches the button in the pass it was made in; the loop stops on the
        // check right after it, with the three steps added in their order.
        EXPECT_EQ(start + c.sign * 0.1 + c.sign * 0.6 + c.sign * 1.1, *c.value);
        EXPECT_EQ(0, SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    }
}

TEST_F(EditorWindow, StripProcedureAnswersItsOwnMessagesOnly) {
    HWND strip = Strip();
    MEASUREITEMSTRUCT measure = {};
    EXPECT_TRUE(EDITFUNCTIONSPROC(strip, WM_MEASUREITEM, IDC_STRIP_MOV_R,
                                  reinterpret_cast<LPARAM>(&measure)));
    EXPECT_EQ(UINT(ODT_BUTTON), measure.CtlType);
    EXPECT_EQ(UINT(IDC_STRIP_MOV_R), measure.CtlID);
    EXPECT_EQ(13u, measure.itemWidth);
    EXPECT_EQ(12u, measure.itemHeight);
    for (UINT message : {WM_TIMER, WM_KEYDOWN, WM_CLOSE, WM_SIZE})
        EXPECT_FALSE(EDITFUNCTIONSPROC(strip, message, 0, 0)) << message;
    // A field is read when it loses the focus, not while it is typed into.
    HWND field = GetDlgItem(strip, IDC_STRIP_POS_X);
    SetWindowText(field, "12");
    EXPECT_TRUE(
        EDITFUNCTIONSPROC(strip, WM_COMMAND, IDC_STRIP_POS_X, MAKELPARAM(field, EN_CHANGE)));
    EXPECT_EQ(0.0, State().viewPos.x);
    EXPECT_TRUE(
        EDITFUNCTIONSPROC(strip, WM_COMMAND, IDC_STRIP_POS_X, MAKELPARAM(field, EN_KILLFOCUS)));
    EXPECT_EQ(12.0, State().viewPos.x);
}

TEST_F(EditorWindow, StripButtonsShowTheirPictureInABevel) {
    HWND button = GetDlgItem(Strip(), IDC_STRIP_MOV_R);
    RECT rc;
    GetClientRect(button, &rc);
    ASSERT_GT(rc.right, 4);
    const COLORREF WHITE = RGB(255, 255, 255), GREY = RGB(100, 100, 100);
    const COLORREF GROUND = RGB(192, 192, 192), ARROW = RGB(0, 0, 128);
    // Raised: white top and left edge, grey right and bottom, the picture from (1, 1) on.
    EXPECT_EQ(WHITE, harness::Pixel(button, 0, rc.bottom / 2));
    EXPECT_EQ(WHITE, harness::Pixel(button, rc.right / 2, 0));
    EXPECT_EQ(GREY, harness::Pixel(button, rc.right - 1, rc.bottom / 2));
    EXPECT_EQ(GREY, harness::Pixel(button, rc.right / 2, rc.bottom - 1));
    EXPECT_EQ(GROUND, harness::Pixel(button, 1, 1));
    EXPECT_EQ(ARROW, harness::Pixel(button, 1 + 3, 1 + 9));  // the arrow's shaft starts at (3, 9)
    // Pressed: the colours swap, the top-left line doubles and the picture moves by one.
    std::vector<COLORREF> pressed;
    harness::QueueStep([&] {
        for (POINT p : {POINT{0, rc.bottom / 2}, POINT{1, rc.bottom / 2},
                        POINT{rc.right - 1, rc.bottom / 2}, POINT{2 + 3, 2 + 9}})
            pressed.push_back(harness::Pixel(button, p.x, p.y));
        harness::MouseUp(button, 5, 5);
    });
    harness::MouseDown(button, 5, 5);
    harness::PumpUntilIdle();
    EXPECT_EQ((std::vector<COLORREF>{GREY, GREY, WHITE, ARROW}), pressed);
    // The strip's own face and its raised frame.
    RECT strip;
    GetClientRect(Strip(), &strip);
    EXPECT_EQ(RGB(170, 170, 170), harness::Pixel(Strip(), strip.right - 3, strip.bottom / 2));
    EXPECT_EQ(WHITE, harness::Pixel(Strip(), strip.right / 2, 0));
}

TEST_F(EditorWindow, ButtonWithoutItsBitmapSaysSo) {
    HBITMAP& bitmap = Workbench().bitmaps[IDC_STRIP_MOV_L - IDC_STRIP_FIRST_BUTTON];
    const HBITMAP kept = std::exchange(bitmap, HBITMAP(0));
    harness::AnswerMessageBox(IDOK);
    InvalidateRect(GetDlgItem(Strip(), IDC_STRIP_MOV_L), nullptr, TRUE);
    harness::PumpUntilIdle();
    bitmap = kept;
    const harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ("DrawMyButton(): Missing bitmap !", box.text);
    EXPECT_EQ("ERROR", box.caption);
    EXPECT_EQ(UINT(MB_SYSTEMMODAL | MB_ICONEXCLAMATION), box.style);
}

TEST_F(EditorWindow, AttachClearsMarksAndSelectionDetachDrawsNoScene) {
    ED_OBJ* sphere = Insert(CMD_INSERT_SPHERE, {0, 0, 0});
    sphere->size.x = 20;
    ClickAt({0, 0, 0});
    ASSERT_EQ(sphere, SelectedObject());
    SendMessage(editor, WM_COMMAND, CMD_ATTACH_SCENE, reinterpret_cast<LPARAM>(Scene()));
    EXPECT_EQ(nullptr, SelectedObject());
    EXPECT_EQ(0, sphere->flags);
    Redraw();
    const POINT outline = At({-20, 0, 0});
    EXPECT_TRUE(ShowsNear(editor, outline, RGB(100, 100, 100)));
    SendMessage(editor, WM_COMMAND, CMD_DETACH_SCENE, 0);
    EXPECT_EQ(nullptr, State().scene);
    Redraw();
    // The sphere's outline is gone, the grid stays.
    EXPECT_FALSE(ShowsNear(editor, outline, RGB(100, 100, 100)));
    EXPECT_TRUE(ShowsNear(editor, {200, 100}, RGB(50, 50, 50), 1));
    ClickAt({0, 0, 0});  // nothing to pick
    EXPECT_EQ(nullptr, SelectedObject());
}

// The program does no dialog-key processing for the strip: Tab neither leaves the field nor
// reads it.
TEST_F(EditorWindow, TabStaysInTheStripField) {
    HWND field = GetDlgItem(Strip(), IDC_STRIP_ROT_Y);
    harness::Focus(field);
    harness::PumpUntilIdle();
    ASSERT_EQ(field, GetFocus());
    harness::PressKey(VK_TAB);
    harness::PumpUntilIdle();
    EXPECT_EQ(field, GetFocus());
    EXPECT_EQ("0.0000", Field(IDC_STRIP_ROT_Y));
}

}  // namespace

namespace {

// Where the editor shows a world point, in client coordinates.
ScreenOffset Shown(const EDITSTATE& s, VECTOR p) {
    return WindowPosition(s, ProjectPoint(s, ViewTransform(s, p)));
}

class EditorViewByMouse : public EditorTest {
  protected:
    // The strip's six fields show the view as it is.
    void ExpectStripShowsTheView() {
        const EDITSTATE& s = State();
        const double values[] = {s.viewPos.x, s.viewPos.y, s.viewPos.z,
                                 s.viewRot.x, s.viewRot.y, s.viewRot.z};
        for (int i = 0; i < 6; ++i) {
            char text[40];
            std::snprintf(text, sizeof text, "%.4f", values[i]);
            EXPECT_EQ(Field(IDC_STRIP_POS_X + i), text) << i;
        }
    }
};

// The mouse moves the view as the strip does: the wheel zooms about the pointer (the point
// under it stays there, in perspective and parallel views), the middle button drags the
// picture with the pointer, and with Shift turns it; the strip shows every new value.
TEST_F(EditorViewByMouse, TheWheelAndTheMiddleButtonMoveTheViewAndTheStripShowsIt) {
    const VECTOR point = {30, -20, 0};
    for (WORD perspective : {OPT_ZDIV, WORD(0)}) {
        SCOPED_TRACE(perspective ? "perspective" : "parallel");
        State().options = (State().options & ~OPT_ZDIV) | perspective;
        State().viewPos = INITIAL_VIEW_POS;
        State().viewRot = {0, 0, 0};
        const ScreenOffset at = Shown(State(), point);
        const int x = int(std::lround(at.sx)), y = int(std::lround(at.sy));
        harness::Wheel(editor, x, y, 2 * WHEEL_DELTA);  // two notches nearer
        harness::PumpUntilIdle();
        EXPECT_NEAR(State().viewPos.z, -200 * 0.8 * 0.8, 1e-9);
        EXPECT_NEAR(Shown(State(), point).sx, at.sx, 1e-6);
        EXPECT_NEAR(Shown(State(), point).sy, at.sy, 1e-6);
        ExpectStripShowsTheView();
        harness::Wheel(editor, x, y, -2 * WHEEL_DELTA);  // and back
        harness::PumpUntilIdle();
        EXPECT_NEAR(State().viewPos.z, -200, 1e-9);

        // Panned by (25, -15) pixels: the point moves with the pointer.
        const ScreenOffset before = Shown(State(), point);
        harness::MouseDown(editor, x, y, harness::Button::Middle);
        harness::MouseMove(editor, x + 10, y - 5);
        harness::MouseMove(editor, x + 25, y - 15);
        harness::MouseUp(editor, x + 25, y - 15, harness::Button::Middle);
        harness::PumpUntilIdle();
        EXPECT_NEAR(Shown(State(), point).sx, before.sx + 25, 1e-6);
        EXPECT_NEAR(Shown(State(), point).sy, before.sy - 15, 1e-6);
        ExpectStripShowsTheView();
    }
    // Turned with Shift: half a degree a pixel, across about y, down about x.
    const VECTOR pos = State().viewPos;
    harness::MouseDown(editor, 100, 100, harness::Button::Middle, MK_SHIFT);
    harness::MouseMove(editor, 140, 90, MK_SHIFT);
    harness::MouseUp(editor, 140, 90, harness::Button::Middle, MK_SHIFT);
    harness::PumpUntilIdle();
    EXPECT_EQ(State().viewRot.y, 20.0);
    EXPECT_EQ(State().viewRot.x, -5.0);
    EXPECT_EQ(State().viewRot.z, 0.0);
    EXPECT_EQ(std::memcmp(&State().viewPos, &pos, sizeof pos), 0);
    ExpectStripShowsTheView();
    EXPECT_EQ(GetCapture(), HWND(0));
}

}  // namespace
