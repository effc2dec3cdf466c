#pragma once

// A real workbench started headless for the editor's tests, on the shared fixture of
// testing/workbench/: a project with a new scene and one editor window whose drawing area is
// sized exactly, and recording dialog procedures (DialogNotes) that note which dialog the
// editor opened and with what parameter.

#include <gtest/gtest.h>

#include <string>

#include "platform/win16/harness.h"
#include "testing/workbench/workbench_fixture.h"
#include "win/editor/editor_procs.h"
#include "win/editor/editor_state.h"
#include "win/editor/view.h"
#include "win/resources/lumodlg.h"
#include "win/resources/resources.h"
#include "win/scene_edit.h"

inline bool HaveDialogTemplate(int id) {
    return FindWorkbenchResource(ResourceKind::Dialog, nullptr, id) != nullptr;
}

constexpr COLORREF BACKGROUND = RGB(130, 130, 130);

class EditorTest : public WorkbenchFixture {
  protected:
    EditorTest() : EditorTest(Procs()) {}
    explicit EditorTest(const WorkbenchProcs& procs) : WorkbenchFixture(procs) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WorkbenchFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(Choose(CMD_PROJECT_NEW));
        editor = OpenEditor();
        ASSERT_NE(editor, 0);
        SizeArea(editor, 400, 300);
    }

    // Opens one more editor window from the project's "&Editor" command.
    HWND OpenEditor() {
        const int n = editorsOpened + 1;
        if (!harness::ChooseMenuCommand(project, CMD_PROJECT_EDITOR)) return 0;
        harness::PumpUntilIdle();
        editorsOpened = n;
        return harness::FindTopWindow("EditClass", ("Editor[1." + std::to_string(n) + "]").c_str());
    }

    // Resizes the editor so that its drawing area is w x h pixels.
    void SizeArea(HWND hwnd, int w, int h) {
        RECT outer, client;
        GetWindowRect(hwnd, &outer);
        GetClientRect(hwnd, &client);
        const EDITSTATE& s = State(hwnd);
        const int stripHeight = client.bottom - s.area.bottom;
        MoveWindow(hwnd, outer.left, outer.top, w + (outer.right - outer.left) - client.right,
                   h + stripHeight + (outer.bottom - outer.top) - client.bottom, TRUE);
        harness::PumpUntilIdle();
        ASSERT_EQ(w, State(hwnd).area.right);
        ASSERT_EQ(h, State(hwnd).area.bottom);
    }

    EDITSTATE& State(HWND hwnd) { return *EditStateOf(hwnd); }
    EDITSTATE& State() { return State(editor); }
    HWND Strip(HWND hwnd) { return State(hwnd).hwndStrip; }
    HWND Strip() { return Strip(editor); }
    std::string Field(int id) { return harness::Text(GetDlgItem(Strip(), id)); }
    // Replaces a strip field's text as a user would, then clicks into the next field.
    void TypeField(int id, const std::string& text, int next) {
        HWND field = GetDlgItem(Strip(), id);
        harness::Focus(field);
        SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, -1));
        harness::TypeText(field, text);
        harness::Focus(GetDlgItem(Strip(), next));
        harness::PumpUntilIdle();
    }

    // Inserts an object with the editor's menu and places it.
    ED_OBJ* Insert(UINT command, VECTOR pos) {
        EXPECT_TRUE(harness::ChooseMenuCommand(editor, command)) << "command " << command;
        harness::PumpUntilIdle();
        ED_OBJ* o = command == CMD_INSERT_LIGHT ? Scene()->lights : Scene()->objects;
        if (o) MoveSceneObject(editor, o, pos);
        Redraw();
        return o;
    }
    void Redraw() {
        for (int n = 1; n <= editorsOpened; ++n) {
            HWND e = harness::FindTopWindow("EditClass",
                                            ("Editor[1." + std::to_string(n) + "]").c_str());
            if (e) InvalidateRect(e, nullptr, FALSE);
        }
        harness::PumpUntilIdle();
    }

    // The window position at which the editor shows a world point.
    POINT At(HWND hwnd, VECTOR world) {
        const EDITSTATE& s = State(hwnd);
        const ScreenOffset w = WindowPosition(s, ProjectPoint(s, ViewTransform(s, world)));
        return {int(w.sx), int(w.sy)};
    }
    POINT At(VECTOR world) { return At(editor, world); }
    void ClickAt(VECTOR world) {
        const POINT p = At(world);
        harness::Click(editor, p.x, p.y);
        harness::PumpUntilIdle();
    }

    // Whether the editor shows the colour within `radius` pixels of (x, y).
    bool ShowsNear(HWND hwnd, POINT p, COLORREF colour, int radius = 2) {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (harness::Pixel(hwnd, p.x + dx, p.y + dy) == colour) return true;
        return false;
    }

    HWND editor = 0;
    int editorsOpened = 0;

    // The editor's own procedures, and recording stand-ins for the dialogs it opens.
    static WorkbenchProcs Procs() {
        WorkbenchProcs procs = ShellOnlyProcs();
        AddEditorProcs(procs);
        procs.objectParamProc = RecordingDialogProc;
        procs.textureParamProc = RecordingDialogProc;
        procs.colorParamProc = RecordingDialogProc;
        procs.cameraParamProc = RecordingDialogProc;
        return procs;
    }
};
