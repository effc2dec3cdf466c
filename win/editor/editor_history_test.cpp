// Undo and redo in the editors headless: what one step is, the menu items and the keys, the
// limits, what undo leaves selected and repainted, and the refusal while a dialog is open.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/scene/scene_file.h"
#include "core/scene/scene_snapshot.h"
#include "win/accelerators.h"
#include "win/editor/editor_test_support.h"
#include "win/editor/selection.h"
#include "win/new_records.h"
#include "win/project_history.h"
#include "win/project_state.h"
#include "win/scene_edit.h"
#include "win/scene_history.h"

namespace {

constexpr const char* DIALOG_OPEN = "A parameter dialog is still open !";
constexpr COLORREF MARKED = RGB(180, 180, 180);

class EditorHistory : public EditorTest {
  protected:
    using EditorTest::EditorTest;
    SceneBytes Now() { return SnapshotScene(*Scene()).value(); }
    std::size_t Steps() { return ProjectStateOf(project)->history->UndoSteps(); }
    bool ItemGrayed(HWND hwnd, UINT id) {
        return (GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    // What the test set up by hand counts as done by commands before the step under test.
    void Settle() { RecordSceneStep(editor); }
    // The workbench's own loop: keys become the editors' commands.
    void PumpAsTheWorkbench() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchWorkbenchMessage(&msg);
        harness::PumpUntilIdle();
    }
    void Press(HWND focus, int key) {
        harness::Focus(focus);
        harness::PressKey(key, MK_CONTROL);
        PumpAsTheWorkbench();
    }
    bool AnyMarked() {
        for (ED_OBJ* o = Scene()->objects; o; o = o->next) {
            if (o->flags & FLAG_MARKED) return true;
            for (ED_OBJ* x = o->operands; x; x = x->next)
                if (x->flags & FLAG_MARKED) return true;
        }
        for (ED_OBJ* l = Scene()->lights; l; l = l->next)
            if (l->flags & FLAG_MARKED) return true;
        return false;
    }
};

constexpr VECTOR A = {30, 20, 0}, B = {-40, -30, 0}, L = {0, -60, 0};

TEST_F(EditorHistory, EveryKindOfChangeIsOneStepThatUndoTakesBackAndRedoRepeats) {
    const std::string objectFile = TempPath("tube.ob");
    {
        HeapAllocator heap;
        auto* tube = static_cast<ED_OBJ*>(heap.Allocate(sizeof(ED_OBJ)));
        tube->type = TYPE_TUBE;
        tube->size = {2, 2, 2};
        std::FILE* f = std::fopen(objectFile.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(WriteObject(f, tube));
        std::fclose(f);
        heap.Release(reinterpret_cast<RECORD*>(tube));
    }
    const auto link = [this] {
        ClickAt(A);
        Choose(editor, CMD_AND);
        ClickAt(B);
    };
    const struct {
        const char* kind;
        std::function<void()> setup;
        std::function<void()> step;
    } cases[] = {
        {"insert", [] {}, [this] { Choose(editor, CMD_INSERT_SPHERE); }},
        {"insert a light", [] {}, [this] { Choose(editor, CMD_INSERT_LIGHT); }},
        {"delete", [this] { Insert(CMD_INSERT_SPHERE, A); },
         [this] {
             ClickAt(A);
             Choose(editor, CMD_DELETE);
         }},
        {"load", [] {},
         [this, objectFile] {
             harness::AnswerFileDialog(objectFile);
             Choose(editor, CMD_OBJECT_LOAD);
         }},
        {"link",
         [this] {
             Insert(CMD_INSERT_SPHERE, A);
             Insert(CMD_INSERT_SPHERE, B);
         },
         link},
        {"unlink",
         [this, link] {
             Insert(CMD_INSERT_SPHERE, A);
             Insert(CMD_INSERT_SPHERE, B);
             Settle();
             link();
         },
         [this] {
             ClickAt(A);  // the operand
             Choose(editor, CMD_UNLINK);
         }},
        {"drag", [this] { Insert(CMD_INSERT_SPHERE, A); },
         [this] {
             const POINT p = At(A);
             harness::Drag(editor, p.x, p.y, p.x + 20, p.y - 6, 5);
             harness::PumpUntilIdle();
         }},
        {"parameter dialog", [this] { Insert(CMD_INSERT_SPHERE, A); },
         [this] {
             ClickAt(A);
             WhileNextDialogOpen() = [] {
                 SelectedObject()->size.x = 7;
                 SelectedObject()->pos.z = 3;
             };
             Choose(editor, CMD_PARAMETER);
         }},
        {"double click", [this] { Insert(CMD_INSERT_SPHERE, A); },
         [this] {
             WhileNextDialogOpen() = [] { SelectedObject()->rot.y = 45; };
             const POINT p = At(A);
             harness::DoubleClick(editor, p.x, p.y);
             harness::PumpUntilIdle();
         }},
        {"texture dialog", [this] { Insert(CMD_INSERT_SPHERE, A); },
         [this] {
             ClickAt(A);
             WhileNextDialogOpen() = [] { SelectedObject()->tex->func = FUNC_WOOD; };
             Choose(editor, CMD_TEXTURE);
         }},
        {"camera dialog", [] {},
         [this] {
             WhileNextDialogOpen() = [this] {
                 Scene()->cam_pos.z = -40;
                 Scene()->aspect = 1;
             };
             Choose(editor, CMD_CAMERA);
         }},
        {"light's colour", [this] { Insert(CMD_INSERT_LIGHT, L); },
         [this] {
             ClickAt(L);
             WhileNextDialogOpen() = [] { SelectedObject()->tex->cols->r = 10; };
             Choose(editor, CMD_TEXTURE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (SceneChanged(project)) harness::AnswerMessageBox(IDNO);
        Choose(CMD_PROJECT_NEW);
        c.setup();
        Settle();
        const std::size_t steps = Steps();
        const SceneBytes before = Now();
        c.step();
        const SceneBytes after = Now();
        EXPECT_NE(after, before);
        EXPECT_EQ(Steps(), steps + 1);

        Choose(editor, CMD_UNDO);
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(SelectedObject(), nullptr);
        EXPECT_FALSE(AnyMarked());
        Choose(editor, CMD_REDO);
        EXPECT_EQ(Now(), after);
        EXPECT_EQ(Steps(), steps + 1);
    }
}

TEST_F(EditorHistory, WhatLeavesTheSceneAsItWasIsNoStep) {
    Insert(CMD_INSERT_SPHERE, A);
    Settle();
    const std::size_t steps = Steps();
    ClickAt(A);               // a selection and a mark
    Choose(editor, CMD_AND);  // a link waits, then the click on empty space ends it
    harness::Click(editor, 5, 5);
    harness::PumpUntilIdle();
    ClickAt(A);
    harness::AnswerFileDialog(TempPath("a.ob"));
    Choose(editor, CMD_OBJECT_SAVE);  // clears the marks
    Choose(editor, CMD_VIEW_ZY);      // the view
    Choose(editor, CMD_GRID);
    TypeField(IDC_STRIP_POS_Z, "-300", IDC_STRIP_POS_X);
    ClickAt(A);
    Choose(editor, CMD_PARAMETER);  // a dialog closed untouched
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(ProjectStateOf(project)->history->CanRedo());
}

// Through the scene's one entry point: a click, a pick and a view change leave the revision as
// it was (so the history does not even look at the scene), each drag step counts it up, and
// the drag's step is its object's two positions, whatever the size of the scene.
TEST_F(EditorHistory, OnlyChangesCountTheRevisionAndADragIsTwoPositions) {
    ED_OBJ* dragged = Insert(CMD_INSERT_SPHERE, A);
    for (int i = 0; i < 2000; ++i) {
        ChangeScene(editor, [](SCENE* scene) { NewObject(&scene->objects, TYPE_SPHERE); });
    }
    Settle();
    const std::uint32_t settled = SceneRevision(editor);
    const std::size_t steps = Steps(), bytes = ProjectStateOf(project)->history->StepBytes();
    ClickAt(A);
    harness::Click(editor, 5, 5);
    Choose(editor, CMD_VIEW_XZ);
    Choose(editor, CMD_VIEW_XY);
    harness::PumpUntilIdle();
    EXPECT_EQ(SceneRevision(editor), settled);
    EXPECT_EQ(Steps(), steps);

    const POINT p = At(A);
    harness::MouseDown(editor, p.x, p.y);
    harness::MouseMove(editor, p.x + 10, p.y);
    harness::PumpUntilIdle();
    const std::uint32_t firstStep = SceneRevision(editor);
    EXPECT_GT(firstStep, settled);
    harness::MouseMove(editor, p.x + 20, p.y);
    harness::PumpUntilIdle();
    EXPECT_GT(SceneRevision(editor), firstStep);
    const VECTOR droppedAt = dragged->pos;
    harness::MouseUp(editor, p.x + 20, p.y);
    harness::PumpUntilIdle();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(ProjectStateOf(project)->history->StepBytes(), bytes + 2 * sizeof(VECTOR));

    // The dragged sphere, inserted first, is the last of the list.
    const auto last = [this] {
        ED_OBJ* o = Scene()->objects;
        while (o->next) o = o->next;
        return o->pos;
    };
    Choose(editor, CMD_UNDO);
    const VECTOR undone = last();
    EXPECT_EQ(std::memcmp(&undone, &A, sizeof A), 0);
    Choose(editor, CMD_REDO);
    const VECTOR redone = last();
    EXPECT_EQ(std::memcmp(&redone, &droppedAt, sizeof droppedAt), 0);
}

TEST_F(EditorHistory, TheItemsAreGrayedWithNothingToDoAndNewStartsAgain) {
    EXPECT_TRUE(ItemGrayed(editor, CMD_UNDO));
    EXPECT_TRUE(ItemGrayed(editor, CMD_REDO));
    Choose(editor, CMD_INSERT_SPHERE);
    EXPECT_FALSE(ItemGrayed(editor, CMD_UNDO));
    EXPECT_TRUE(ItemGrayed(editor, CMD_REDO));
    HWND second = OpenEditor();  // a new editor shows the project's history too
    ASSERT_NE(second, 0);
    EXPECT_FALSE(ItemGrayed(second, CMD_UNDO));
    Choose(second, CMD_UNDO);
    for (HWND e : {editor, second}) {
        EXPECT_TRUE(ItemGrayed(e, CMD_UNDO));
        EXPECT_FALSE(ItemGrayed(e, CMD_REDO));
    }
    // Undo does not reach across New: the history starts again.
    Choose(editor, CMD_REDO);
    Choose(editor, CMD_INSERT_PLANE);
    harness::AnswerMessageBox(IDNO);
    Choose(CMD_PROJECT_NEW);
    for (HWND e : {editor, second}) {
        EXPECT_TRUE(ItemGrayed(e, CMD_UNDO));
        EXPECT_TRUE(ItemGrayed(e, CMD_REDO));
    }
    SendMessage(editor, WM_COMMAND, CMD_UNDO, 0);
    harness::PumpUntilIdle();
    EXPECT_EQ(Scene()->objects, nullptr);
    Choose(CMD_PROJECT_CLOSE);
    EXPECT_TRUE(ItemGrayed(editor, CMD_UNDO));
    SendMessage(editor, WM_COMMAND, CMD_REDO, 0);  // without a scene: nothing
    EXPECT_EQ(Scene(), nullptr);
}

TEST_F(EditorHistory, KeepsTheLastHundredSteps) {
    for (int i = 0; i < 101; ++i) Choose(editor, CMD_INSERT_SPHERE);
    EXPECT_EQ(Steps(), SceneHistory::MAX_STEPS);
    int undone = 0;
    while (harness::ChooseMenuCommand(editor, CMD_UNDO)) {
        harness::PumpUntilIdle();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    ASSERT_NE(Scene()->objects, nullptr);
    EXPECT_EQ(Scene()->objects->next, nullptr);  // the first insert is no longer a step
}

TEST_F(EditorHistory, AfterUndoEveryViewRepaintsAndNothingHoldsAGoneRecord) {
    HWND second = OpenEditor();
    ASSERT_NE(second, 0);
    SizeArea(second, 400, 300);
    Choose(CMD_PROJECT_HIERARCHY);
    HWND hierarchy = harness::FindTopWindow("ObjHierarchyClass", nullptr);
    ASSERT_NE(hierarchy, 0);
    const auto hierarchyInk = [hierarchy] {
        const COLORREF ground = harness::Pixel(hierarchy, 2, 2);
        int ink = 0;
        for (int x = 5; x < 60; ++x)
            for (int y = 5; y < 20; ++y) ink += harness::Pixel(hierarchy, x, y) != ground;
        return ink;
    };
    EXPECT_EQ(hierarchyInk(), 0);

    Choose(editor, CMD_INSERT_SPHERE);
    ED_OBJ* sphere = Scene()->objects;
    sphere->size = {40, 40, 40};  // a circle of 80 pixels around the centre
    Settle();
    EXPECT_GT(hierarchyInk(), 0);
    ClickAt({0, 0, 0});  // selects and marks it in every editor
    ASSERT_EQ(SelectedObject(), sphere);
    const POINT rim = {At({0, 0, 0}).x + 80, At({0, 0, 0}).y};
    for (HWND e : {editor, second}) EXPECT_TRUE(ShowsNear(e, rim, MARKED)) << e;

    Press(second, 'Z');  // back to the sphere's first size, in new records
    EXPECT_EQ(SelectedObject(), nullptr);
    ASSERT_NE(Scene()->objects, nullptr);
    EXPECT_NE(Scene()->objects, sphere);
    EXPECT_EQ(Scene()->objects->size.x, 1.0);
    EXPECT_FALSE(AnyMarked());
    for (HWND e : {editor, second}) {
        EXPECT_EQ(EditStateOf(e)->scene, Scene()) << e;
        EXPECT_FALSE(ShowsNear(e, rim, MARKED)) << e;
    }
    Press(editor, 'Z');
    EXPECT_EQ(Scene()->objects, nullptr);
    EXPECT_EQ(hierarchyInk(), 0);
}

TEST_F(EditorHistory, CtrlZAndCtrlYWorkFromTheEditorAndItsStripButNotInADrag) {
    Insert(CMD_INSERT_SPHERE, A);
    Settle();
    ASSERT_EQ(Steps(), 2u);
    Press(editor, 'Z');
    EXPECT_EQ(Steps(), 1u);
    Press(editor, 'Y');
    EXPECT_EQ(Steps(), 2u);
    EXPECT_EQ(Scene()->objects->pos.x, A.x);

    // A key typed in a field of the strip: the editor's command, not the field's own undo
    // (which would bring back "0.0000"). The view stays as it is.
    HWND field = GetDlgItem(Strip(), IDC_STRIP_ROT_X);
    harness::Focus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, -1));
    harness::TypeText(field, "0");
    Press(field, 'Z');
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(harness::Text(field), "0");
    Press(field, 'Y');
    EXPECT_EQ(Steps(), 2u);

    // Nothing to redo: the grayed item's key does nothing.
    Press(editor, 'Y');
    EXPECT_EQ(Steps(), 2u);
    EXPECT_TRUE(harness::ShownDialogs().empty());

    // While the button is held the drag goes on; it is one step when it ends.
    const POINT p = At(A);
    harness::Focus(editor);
    harness::MouseDown(editor, p.x, p.y);
    harness::MouseMove(editor, p.x + 10, p.y);
    harness::PressKey('Z', MK_CONTROL);
    PumpAsTheWorkbench();
    EXPECT_EQ(Scene()->objects->pos.x, A.x + 5);
    harness::MouseUp(editor, p.x + 10, p.y);
    PumpAsTheWorkbench();
    EXPECT_EQ(Steps(), 3u);
    Press(editor, 'Z');
    EXPECT_EQ(Scene()->objects->pos.x, A.x);
}

// A dialog that stays open until the test ends it.
BOOL StayingDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class EditorHistoryWithDialog : public EditorHistory {
  protected:
    EditorHistoryWithDialog() : EditorHistory(WithStayingDialog()) {}
    static WorkbenchProcs WithStayingDialog() {
        WorkbenchProcs procs = Procs();
        procs.objectParamProc = StayingDialogProc;
        return procs;
    }
};

TEST_F(EditorHistoryWithDialog, UndoAndRedoWaitForAnOpenParameterDialog) {
    Insert(CMD_INSERT_SPHERE, A);
    Settle();
    HWND second = OpenEditor();
    ASSERT_NE(second, 0);
    Choose(second, CMD_UNDO);  // the sphere back where it was inserted: one step each way
    SCENE* scene = Scene();
    const SceneBytes before = Now();
    ClickAt({0, 0, 0});
    // While the sphere's dialog is open in the first editor, the second one's Undo and Redo,
    // from its menu and its keys, are refused.
    harness::QueueStep([&] {
        harness::Focus(second);
        harness::PressKey('Y', MK_CONTROL);
    });
    harness::QueueStep([&] { EXPECT_TRUE(harness::ChooseMenuCommand(second, CMD_REDO)); });
    harness::QueueStep([&] { EXPECT_TRUE(harness::ChooseMenuCommand(second, CMD_UNDO)); });
    harness::QueueStep([] { EndDialog(harness::FindTopWindow(nullptr, "Sphere"), 0); });
    for (int i = 0; i < 3; ++i) harness::AnswerMessageBox(IDOK);
    harness::ClearShownDialogs();
    Choose(editor, CMD_PARAMETER);
    EXPECT_EQ(ShownMessageTexts(),
              std::string(DIALOG_OPEN) + "|" + DIALOG_OPEN + "|" + DIALOG_OPEN);
    EXPECT_EQ(Scene(), scene);
    EXPECT_EQ(Now(), before);
    // Once it is closed they work again.
    Choose(second, CMD_REDO);
    EXPECT_NE(Now(), before);
}

}  // namespace
