// Editing in the editor headless: insert, pick, links, delete, drag, object files, the
// pop-up menu and the dialog commands.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "win/editor/editor_test_support.h"
#include "win/editor/selection.h"

namespace {

using EditorEditing = EditorTest;

// Copies a list into a vector, so that its order and length can be compared in one expectation.
std::vector<ED_OBJ*> Records(ED_OBJ* head) {
    std::vector<ED_OBJ*> out;
    for (ED_OBJ* o = head; o; o = o->next) out.push_back(o);
    return out;
}

// Looks at the top-level objects, their direct operands and the lights. Linked objects and deeper
// operands are not visited.
bool AnyMarked(SCENE* scene) {
    for (ED_OBJ* o = scene->objects; o; o = o->next) {
        if (o->flags) return true;
        for (ED_OBJ* x = o->operands; x; x = x->next)
            if (x->flags) return true;
    }
    for (ED_OBJ* l = scene->lights; l; l = l->next)
        if (l->flags) return true;
    return false;
}

TEST_F(EditorEditing, InsertCommandsPutNewRecordsAtTheHead) {
    const std::pair<UINT, std::uint16_t> inserts[] = {{CMD_INSERT_SPHERE, TYPE_SPHERE},
                                                      {CMD_INSERT_PLANE, TYPE_PLANE},
                                                      {CMD_INSERT_TUBE, TYPE_TUBE},
                                                      {CMD_INSERT_QUADRIC, TYPE_QUADRIC}};
    for (auto [command, type] : inserts) {
        Choose(editor, command);
        // A null head would crash the lines below, so the test stops here in that case.
        ASSERT_NE(nullptr, Scene()->objects);
        EXPECT_EQ(type, Scene()->objects->type);
        EXPECT_EQ(0, Scene()->objects->flags);
    }
    EXPECT_EQ(4u, Records(Scene()->objects).size());
    Choose(editor, CMD_INSERT_LIGHT);
    ASSERT_NE(nullptr, Scene()->lights);
    EXPECT_EQ(TYPE_LIGHT, Scene()->lights->type);
    // Inserting does not select the new record.
    EXPECT_EQ(nullptr, SelectedObject());
}

TEST_F(EditorEditing, ClickSelectsMarksAndShowsTheObjectThenTheView) {
    ED_OBJ* older = Insert(CMD_INSERT_SPHERE, {30, 20, 0});
    // One unit is two pixels in this view, so a click at the older sphere's place is close enough
    // to hit either of them.
    ED_OBJ* newer = Insert(CMD_INSERT_SPHERE, {31, 20, 0});
    Insert(CMD_INSERT_LIGHT, {30, 20, 0});
    const POINT p = At({30, 20, 0});
    harness::MouseDown(editor, p.x, p.y);
    harness::PumpUntilIdle();
    EXPECT_EQ(newer, SelectedObject());  // the newest object wins over older ones and lights
    EXPECT_TRUE(newer->flags & FLAG_MARKED);
    EXPECT_FALSE(older->flags & FLAG_MARKED);
    // The strip shows the picked object's own x of 31, not the 30 that was clicked.
    EXPECT_EQ("31.0000", Field(IDC_STRIP_POS_X));
    // A drag step of 10 pixels moves it by 5 units, and the strip follows the object.
    harness::MouseMove(editor, p.x + 10, p.y);
    harness::PumpUntilIdle();
    EXPECT_EQ(36.0, newer->pos.x);
    EXPECT_EQ("36.0000", Field(IDC_STRIP_POS_X));
    EXPECT_EQ("20.0000", Field(IDC_STRIP_POS_Y));
    harness::MouseUp(editor, p.x + 10, p.y);
    harness::PumpUntilIdle();
    // The release puts the view's position, 0 in x, back into the strip, while the object stays
    // selected.
    EXPECT_EQ("0.0000", Field(IDC_STRIP_POS_X));
    EXPECT_EQ(newer, SelectedObject());
    // A click on empty space clears the marks and the selection.
    harness::Click(editor, 10, 10);
    harness::PumpUntilIdle();
    EXPECT_EQ(nullptr, SelectedObject());
    EXPECT_FALSE(AnyMarked(Scene()));
}

// The strip shows the object's numbers during the drag while one of its fields has the focus. If
// that field were read back as the view, viewPos.x would take the object's 30 or 35.
TEST_F(EditorEditing, AFocusedStripFieldKeepsTheViewThroughAClickAndDrag) {
    ED_OBJ* sphere = Insert(CMD_INSERT_SPHERE, {30, 20, 0});
    harness::Focus(GetDlgItem(Strip(), IDC_STRIP_POS_X));
    harness::PumpUntilIdle();
    const POINT p = At(sphere->pos);
    harness::Drag(editor, p.x, p.y, p.x + 10, p.y);
    harness::PumpUntilIdle();
    EXPECT_EQ(35.0, sphere->pos.x);
    EXPECT_EQ(0.0, State().viewPos.x);
    EXPECT_EQ(0.0, State().viewPos.y);
    // The release has written the view's own value into the focused field as well.
    EXPECT_EQ("0.0000", Field(IDC_STRIP_POS_X));
    // Leaving the field afterwards reads the view's value back unchanged.
    harness::Focus(GetDlgItem(Strip(), IDC_STRIP_POS_Y));
    harness::PumpUntilIdle();
    EXPECT_EQ(0.0, State().viewPos.x);
}

TEST_F(EditorEditing, AndNotLinkByClickMenuClick) {
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {-40, 0, 0});
    ED_OBJ* b = Insert(CMD_INSERT_SPHERE, {40, 0, 0});
    a->size.x = b->size.x = 20;
    ClickAt(a->pos);
    Choose(editor, CMD_AND_NOT);
    // Choosing the command ends the selection, so that the next click is free to name the second
    // object.
    EXPECT_EQ(nullptr, SelectedObject());
    EXPECT_TRUE(a->flags & FLAG_MARKED);  // still the first operand
    ClickAt(b->pos);
    // The object marked first has left the top-level list and hangs under the one clicked second.
    EXPECT_EQ(std::vector<ED_OBJ*>{b}, Records(Scene()->objects));
    EXPECT_EQ(a, b->operands);
    // The operation is kept in the operand's type, added to its sphere code.
    EXPECT_EQ(TYPE_SPHERE | OP_AND_NOT, a->type);
    EXPECT_FALSE(AnyMarked(Scene()));
    EXPECT_EQ(nullptr, SelectedObject());
    EXPECT_FALSE(State().options & (PEND_AND | PEND_ANDNOT));
    // With its centre at x = -40 and a radius of 20, the leftmost point of a's outline is at -60,
    // now in the red of an AND NOT operand.
    EXPECT_TRUE(ShowsNear(editor, At({-60, 0, 0}), RGB(255, 0, 0)));
}

// A miss cancels the pending link: a keeps its plain type and its place in the list, and loses its
// mark.
TEST_F(EditorEditing, AndOntoEmptySpaceLinksNothing) {
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {-40, 0, 0});
    ClickAt(a->pos);
    Choose(editor, CMD_AND);
    harness::Click(editor, 10, 10);
    harness::PumpUntilIdle();
    EXPECT_EQ(std::vector<ED_OBJ*>{a}, Records(Scene()->objects));
    EXPECT_EQ(TYPE_SPHERE, a->type);
    EXPECT_EQ(0, a->flags);
    EXPECT_FALSE(State().options & PEND_AND);
}

// With nothing marked the link click has no first operand. It still uses up the pending bit, so
// the second click selects as usual.
TEST_F(EditorEditing, LinkWithoutMarkLinksNothingAndTheNextClickSelects) {
    ED_OBJ* b = Insert(CMD_INSERT_SPHERE, {40, 0, 0});
    Choose(editor, CMD_AND);
    ClickAt(b->pos);
    EXPECT_EQ(nullptr, b->operands);
    // The link click clears the marks at its end, so b is not left marked either.
    EXPECT_EQ(0, b->flags);
    EXPECT_EQ(nullptr, SelectedObject());
    ClickAt(b->pos);
    EXPECT_EQ(b, SelectedObject());
    EXPECT_TRUE(b->flags & FLAG_MARKED);
}

// Hanging a under c while c hangs under a would close a ring, in which each record is the other's
// operand.
TEST_F(EditorEditing, LinkOntoItsOwnOperandIsRefused) {
    ED_OBJ* c = Insert(CMD_INSERT_SPHERE, {40, 0, 0});
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {-40, 0, 0});
    ClickAt(c->pos);
    Choose(editor, CMD_AND);
    ClickAt(a->pos);  // c becomes a's AND operand
    // The refusal can be tested only once c really hangs under a.
    ASSERT_EQ(c, a->operands);
    ClickAt(a->pos);
    Choose(editor, CMD_AND_NOT);
    ClickAt(c->pos);  // a under its own operand: refused
    // Lists and types are as before, yet the refused click has ended the pending link and cleared
    // the marks like any other link click.
    EXPECT_EQ(std::vector<ED_OBJ*>{a}, Records(Scene()->objects));
    EXPECT_EQ(c, a->operands);
    EXPECT_EQ(nullptr, c->operands);
    EXPECT_EQ(TYPE_SPHERE, a->type);
    EXPECT_FALSE(State().options & (PEND_AND | PEND_ANDNOT));
    EXPECT_FALSE(AnyMarked(Scene()));
}

TEST_F(EditorEditing, BothPendingBitsLinkWithAndAndOutlastDeleteAndAttach) {
    ED_OBJ* b = Insert(CMD_INSERT_SPHERE, {40, 0, 0});
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {-40, 0, 0});
    // A pending link survives a Delete with nothing marked and a new attachment.
    Choose(editor, CMD_AND_NOT);
    Choose(editor, CMD_DELETE);
    // Delete clears the selection and the marks but does not touch the option bits.
    EXPECT_EQ(PEND_ANDNOT, State().options & (PEND_AND | PEND_ANDNOT));
    // Attaches the scene the editor already shows, which is enough to run the command's clearing
    // of marks and selection.
    SendMessage(editor, WM_COMMAND, CMD_ATTACH_SCENE, reinterpret_cast<LPARAM>(Scene()));
    EXPECT_EQ(PEND_ANDNOT, State().options & (PEND_AND | PEND_ANDNOT));
    EXPECT_EQ((std::vector<ED_OBJ*>{a, b}), Records(Scene()->objects));
    harness::Click(editor, 10, 10);  // ends it
    harness::PumpUntilIdle();
    ASSERT_FALSE(State().options & (PEND_AND | PEND_ANDNOT));
    // Both commands chosen: the AND decides.
    ClickAt(a->pos);
    Choose(editor, CMD_AND_NOT);
    Choose(editor, CMD_AND);
    ClickAt(b->pos);
    EXPECT_EQ(a, b->operands);
    // The AND NOT chosen first leaves no trace: the operand's type holds the AND bit alone.
    EXPECT_EQ(TYPE_SPHERE | OP_AND, a->type);
    EXPECT_FALSE(State().options & (PEND_AND | PEND_ANDNOT));
}

TEST_F(EditorEditing, EveryEditorFollowsADrag) {
    HWND second = OpenEditor();
    ASSERT_NE(second, 0);
    SizeArea(second, 400, 300);
    // The command toggles the grid. It is switched off here so that its lines cannot be taken for
    // the sphere's outline.
    for (HWND e : {editor, second}) Choose(e, CMD_GRID);
    ED_OBJ* sphere = Insert(CMD_INSERT_SPHERE, {0, 0, 0});
    sphere->size.x = 20;
    // The radius was written straight into the record, so no command has repainted the windows
    // with it yet.
    Redraw();
    const COLORREF MARKED = RGB(180, 180, 180);
    // 40 pixels to the right move the sphere by 20 units: its outline then ends at x = 40.
    const POINT from = At({0, 0, 0});
    harness::Drag(editor, from.x, from.y, from.x + 40, from.y);
    harness::PumpUntilIdle();
    ASSERT_NEAR(20.0, sphere->pos.x, 1e-9);
    for (HWND e : {editor, second}) {
        // The centre has moved to 20, and the radius of 20 puts the right edge at 40. The pen is
        // the marked one, because the press that began the drag marked the sphere.
        EXPECT_TRUE(ShowsNear(e, At(e, {40, 0, 0}), MARKED)) << (e == editor ? "first" : "second");
        // The old left edge at -20 must be gone, since the outline now spans 0 to 40.
        EXPECT_FALSE(ShowsNear(e, At(e, {-20, 0, 0}), MARKED))
            << (e == editor ? "first" : "second");
    }
}

TEST_F(EditorEditing, UnlinkTakesTheMarkedOperandBack) {
    ED_OBJ* b = Insert(CMD_INSERT_SPHERE, {40, 0, 0});
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {-40, 0, 0});
    ClickAt(a->pos);
    Choose(editor, CMD_AND_NOT);
    ClickAt(b->pos);
    // Without the link the next Unlink would prove nothing.
    ASSERT_EQ(a, b->operands);
    Choose(editor, CMD_UNLINK);  // nothing marked: nothing happens
    EXPECT_EQ(a, b->operands);
    ClickAt(a->pos);  // operands are picked too
    Choose(editor, CMD_UNLINK);
    // The operand comes back at the head of the top-level list, in front of the object it hung
    // under.
    EXPECT_EQ((std::vector<ED_OBJ*>{a, b}), Records(Scene()->objects));
    EXPECT_EQ(nullptr, b->operands);
    // Unlinking also takes the operation bits out of the type, leaving the plain sphere code.
    EXPECT_EQ(TYPE_SPHERE, a->type);
}

TEST_F(EditorEditing, DeleteRemovesMarkedLightsAndTopLevelObjectsOnly) {
    ED_OBJ* light = Insert(CMD_INSERT_LIGHT, {-60, 30, 0});
    ED_OBJ* b = Insert(CMD_INSERT_SPHERE, {40, 0, 0});
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {-40, 0, 0});
    ClickAt(light->pos);
    Choose(editor, CMD_DELETE);
    // The light was the sole marked record, so its list is now empty and both spheres are still
    // there.
    EXPECT_EQ(nullptr, Scene()->lights);
    EXPECT_EQ(nullptr, SelectedObject());
    ClickAt(a->pos);
    Choose(editor, CMD_AND_NOT);
    ClickAt(b->pos);
    ClickAt(a->pos);  // the operand
    Choose(editor, CMD_DELETE);
    // Delete searches the top-level lists, where a marked operand does not appear. So a stays
    // under b, and just its mark and the selection are gone.
    EXPECT_EQ(std::vector<ED_OBJ*>{b}, Records(Scene()->objects));
    EXPECT_EQ(a, b->operands);
    EXPECT_EQ(nullptr, SelectedObject());
    EXPECT_FALSE(AnyMarked(Scene()));
}

TEST_F(EditorEditing, RightClickPopupDeletesTheMarkedObject) {
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {-40, 0, 0});
    ClickAt(a->pos);
    // The answer is set up before the click, because TrackPopupMenu does not return until the menu
    // is closed.
    harness::AnswerPopupMenu(CMD_DELETE);
    // The right button picks nothing, so the position need not be on the sphere. Delete works on
    // the mark left by the earlier click.
    harness::RightClick(editor, 300, 200);
    harness::PumpUntilIdle();
    EXPECT_EQ(nullptr, Scene()->objects);
    int popups = 0;
    for (const harness::ShownDialog& d : harness::ShownDialogs()) {
        // The log holds other kinds of dialog too, and just the pop-up is counted.
        if (d.kind != harness::DialogKind::PopupMenu) continue;
        ++popups;
        EXPECT_EQ("&Object", d.caption);  // the first popup of the editor's menu
    }
    EXPECT_EQ(1, popups);
}

TEST_F(EditorEditing, DragMovesTheObjectUnderTheMouseInEveryAxisView) {
    struct Case {
        UINT view;
        VECTOR expected;  // displacement of a (10, 0) pixel drag in a 400-pixel-wide area
    };
    // In the view turned by 90 degrees about y, the screen's right is the +z direction, so the
    // same drag shows up in z.
    const Case cases[] = {
        {CMD_VIEW_XY, {5, 0, 0}}, {CMD_VIEW_ZY, {0, 0, 5}}, {CMD_VIEW_XZ, {5, 0, 0}}};
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Choose(editor, c.view);
        // Back to the origin, so that each view starts from the same place and depth; pixels per
        // unit depend on the depth.
        a->pos = {0, 0, 0};
        const POINT p = At(a->pos);
        harness::Drag(editor, p.x, p.y, p.x + 10, p.y);
        harness::PumpUntilIdle();
        EXPECT_NEAR(c.expected.x, a->pos.x, 1e-3);
        EXPECT_NEAR(c.expected.y, a->pos.y, 1e-3);
        EXPECT_NEAR(c.expected.z, a->pos.z, 1e-3);
        const EDITSTATE& s = State();
        // Projecting the moved position must give the x where the mouse ended, which shows that
        // the object stayed under it.
        EXPECT_NEAR(p.x + 10, WindowPosition(s, ProjectPoint(s, ViewTransform(s, a->pos))).sx,
                    1e-3);
        EXPECT_EQ("0.0000", Field(IDC_STRIP_POS_X));  // the view again after the release
    }
}

TEST_F(EditorEditing, ObjectSaveAndLoadRoundTrip) {
    ED_OBJ* a = Insert(CMD_INSERT_QUADRIC, {12, -7, 3});
    // The components differ from each other, so that a swapped or dropped field would show after
    // loading.
    a->size = {2, 3, 4};
    a->rot = {10, 20, 30};
    const std::string path = TempPath("quadric.ob");
    // A file left from an earlier run would hide a save that wrote nothing.
    std::remove(path.c_str());
    ED_OBJ* light = Insert(CMD_INSERT_LIGHT, {-50, -50, 0});
    // Nothing marked, or only a light: nothing to save, no dialog.
    Choose(editor, CMD_OBJECT_SAVE);
    ClickAt(light->pos);
    Choose(editor, CMD_OBJECT_SAVE);
    // The first Save finds no mark and the second finds one on a light, which is not in the object
    // list.
    EXPECT_TRUE(harness::ShownDialogs().empty());
    ClickAt(a->pos);
    // Set before the command, because the file dialog runs to its end within it.
    harness::AnswerFileDialog(path);
    Choose(editor, CMD_OBJECT_SAVE);
    EXPECT_EQ(0, a->flags);  // marks are cleared before the record is written
    harness::AnswerFileDialog(path);
    Choose(editor, CMD_OBJECT_LOAD);
    const std::vector<ED_OBJ*> objects = Records(Scene()->objects);
    ASSERT_EQ(2u, objects.size());
    // A loaded object goes to the head of the list, in front of the one it was saved from.
    const ED_OBJ* loaded = objects[0];
    // The load makes a record of its own and does not link the saved one a second time.
    EXPECT_NE(a, loaded);
    EXPECT_EQ(TYPE_QUADRIC, loaded->type);
    EXPECT_EQ(0, loaded->flags);
    EXPECT_EQ(12.0, loaded->pos.x);
    EXPECT_EQ(4.0, loaded->size.z);
    EXPECT_EQ(30.0, loaded->rot.z);
    ASSERT_NE(nullptr, loaded->quadric);
    // The test does not set k, so this is the value a new quadric starts with, carried through the
    // file.
    EXPECT_EQ(-1.0, loaded->quadric->k);
    ASSERT_NE(nullptr, loaded->tex);
    bool titled = false;
    // The load's dialog is in the log as well, so the save dialog is looked for by kind and
    // caption.
    for (const harness::ShownDialog& d : harness::ShownDialogs())
        titled = titled || (d.kind == harness::DialogKind::SaveFile && d.caption == "Save Object");
    EXPECT_TRUE(titled);
    // A cancelled load inserts nothing.
    harness::CancelFileDialog();
    Choose(editor, CMD_OBJECT_LOAD);
    EXPECT_EQ(2u, Records(Scene()->objects).size());
}

TEST_F(EditorEditing, ParameterWithoutSelectionAsksForOne) {
    for (UINT command : {CMD_PARAMETER, CMD_TEXTURE}) {
        // Each round starts with an empty log, so that the box of the first command is not counted
        // for the second.
        harness::ClearShownDialogs();
        harness::AnswerMessageBox(IDOK);
        Choose(editor, command);
        const harness::ShownDialog box = OnlyMessageBox();
        EXPECT_EQ("Select an Object first !", box.text);
        EXPECT_EQ("ERROR", box.caption);
        // The mask leaves other style bits, such as the choice of buttons, out of the comparison.
        EXPECT_EQ(UINT(MB_TASKMODAL | MB_ICONHAND), box.style & (MB_TASKMODAL | MB_ICONHAND));
        // The message takes the place of the parameter dialog, so no dialog has left a note.
        EXPECT_TRUE(DialogNotes().empty());
    }
}

TEST_F(EditorEditing, DoubleClickOpensTheObjectDialogOfItsType) {
    struct Case {
        UINT insert;
        int dialog;
        const char* caption;
    };
    const Case cases[] = {
        {CMD_INSERT_QUADRIC, DLG_QUADRIC, "Quadric"},
        {CMD_INSERT_TUBE, DLG_OBJECT, "Objectparameter"},
        {CMD_INSERT_SPHERE, DLG_SPHERE, "Sphere"},
    };
    for (const Case& c : cases) {
        // Without its template the dialog could not open, and the failure would look like a wrong
        // choice of dialog.
        ASSERT_TRUE(HaveDialogTemplate(c.dialog)) << c.dialog;
        SCOPED_TRACE(c.caption);
        // Cleared for each case, so that a count of 1 means this double click alone.
        DialogNotes().clear();
        ED_OBJ* o = Insert(c.insert, {20, 20, 0});
        const POINT p = At(o->pos);
        harness::DoubleClick(editor, p.x, p.y);
        harness::PumpUntilIdle();
        ASSERT_EQ(1u, DialogNotes().size());
        EXPECT_EQ(c.caption, DialogNotes()[0].caption);
        // The dialog receives the address of the shared selection variable, not the pointer to the
        // object held in it.
        EXPECT_EQ(reinterpret_cast<LPARAM>(&SelectedObject()), DialogNotes()[0].param);
        EXPECT_EQ(o, SelectedObject());
        o->pos = {-90, -90, 0};  // out of the way of the next case
    }
    DialogNotes().clear();
    harness::DoubleClick(editor, 5, 5);  // empty space opens nothing
    harness::PumpUntilIdle();
    EXPECT_TRUE(DialogNotes().empty());
    // The double click on empty space also ends the selection of the last case.
    EXPECT_EQ(nullptr, SelectedObject());
}

TEST_F(EditorEditing, TheSelectionIsSharedByAllEditors) {
    HWND second = OpenEditor();
    ASSERT_NE(second, 0);
    SizeArea(second, 400, 300);
    ED_OBJ* quadric = Insert(CMD_INSERT_QUADRIC, {-30, 0, 0});
    ClickAt(quadric->pos);  // picked in the first editor
    // No object was clicked in this window. It finds the quadric through the selection made in the
    // first.
    Choose(second, CMD_PARAMETER);
    ASSERT_EQ(1u, DialogNotes().size());
    EXPECT_EQ("Quadric", DialogNotes()[0].caption);
    EXPECT_EQ(reinterpret_cast<LPARAM>(&SelectedObject()), DialogNotes()[0].param);
    // A miss in the second editor ends the selection for both.
    harness::Click(second, 10, 10);
    harness::PumpUntilIdle();
    EXPECT_EQ(nullptr, SelectedObject());
    // Marks are kept in the records of the scene both windows show, so the miss in one clears them
    // for the other.
    EXPECT_EQ(0, quadric->flags);
}

TEST_F(EditorEditing, TextureOpensTheLayerListOrALightsColourTable) {
    ASSERT_TRUE(HaveDialogTemplate(DLG_TEXTURE));
    ASSERT_TRUE(HaveDialogTemplate(DLG_COLOR));
    ED_OBJ* light = Insert(CMD_INSERT_LIGHT, {-50, 0, 0});
    ED_OBJ* sphere = Insert(CMD_INSERT_SPHERE, {50, 0, 0});
    ClickAt(sphere->pos);
    Choose(editor, CMD_TEXTURE);
    ClickAt(light->pos);
    Choose(editor, CMD_TEXTURE);
    ASSERT_EQ(2u, DialogNotes().size());
    // An object passes the address of its tex pointer, through which the head of the layer list
    // can be changed. A light passes the address of cols in its first layer instead.
    EXPECT_EQ(reinterpret_cast<LPARAM>(&sphere->tex), DialogNotes()[0].param);
    EXPECT_EQ(reinterpret_cast<LPARAM>(&light->tex->cols), DialogNotes()[1].param);
    // A light without a layer has no colour table to open.
    TEX* layers = light->tex;
    // Taken off by hand, because an inserted light comes with a layer.
    light->tex = nullptr;
    harness::AnswerMessageBox(IDOK);
    Choose(editor, CMD_TEXTURE);
    // The count is still 2, as the third command ended in a message box.
    EXPECT_EQ(2u, DialogNotes().size());
    EXPECT_EQ("ERROR", OnlyMessageBox().caption);
    // Put back, since otherwise no record would hold the layer and it would leak.
    light->tex = layers;
}

TEST_F(EditorEditing, RecordsStayWhileADialogIsOpen) {
    ASSERT_TRUE(HaveDialogTemplate(DLG_SPHERE));
    HWND second = OpenEditor();
    ASSERT_NE(second, 0);
    ED_OBJ* b = Insert(CMD_INSERT_SPHERE, {40, 0, 0});
    ED_OBJ* a = Insert(CMD_INSERT_SPHERE, {-40, 0, 0});
    ClickAt(b->pos);
    // The callback runs while the dialog is open and sends its messages straight to the second
    // editor.
    WhileNextDialogOpen() = [&] {
        // From the other editor: Delete and a link click would free or move records.
        for (UINT command : {CMD_DELETE, CMD_OBJECT_LOAD, CMD_UNLINK}) {
            // Each refused command shows a box, which needs an answer before SendMessage can
            // return.
            harness::AnswerMessageBox(IDOK);
            SendMessage(second, WM_COMMAND, command, 0);
        }
        // Choosing AND changes no record and is not refused; the link click that follows it is.
        SendMessage(second, WM_COMMAND, CMD_AND, 0);
        // Marked directly, because with the AND pending a click on a would itself be the link
        // click. Without a mark the click would link nothing, and the test would pass even with no
        // guard.
        a->flags = FLAG_MARKED;
        harness::AnswerMessageBox(IDOK);
        // The position is computed for the second window, as each editor projects with its own
        // view and area.
        const POINT p = At(second, b->pos);
        SendMessage(second, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessage(second, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    };
    // The dialog opens within this call, and the callback above runs before it returns.
    Choose(editor, CMD_PARAMETER);
    ASSERT_EQ(1u, DialogNotes().size());
    // The same two records in the same order: nothing was freed, added or moved under the open
    // dialog.
    EXPECT_EQ((std::vector<ED_OBJ*>{a, b}), Records(Scene()->objects));
    EXPECT_EQ(nullptr, b->operands);
    int refused = 0;
    for (const harness::ShownDialog& d : harness::ShownDialogs())
        if (d.text == "A parameter dialog is still open !") ++refused;
    EXPECT_EQ(4, refused);  // Delete, Load, Unlink and the link click
    // The refused click has still ended the pending link, so the next click in that window selects
    // again.
    EXPECT_FALSE(State(second).options & PEND_AND);
}

}  // namespace
