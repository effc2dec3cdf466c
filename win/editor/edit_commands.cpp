/*
 * Changes the scene from the object menu and the mouse. Menu ids go through ObjectCommand to
 * CarryOut, and the history step is recorded afterwards; a drag is recorded only at the button's
 * release. Two kinds of state steer the work: the one selected object, which dragging and the
 * dialogs use, and the marks on records, which delete, save, link and unlink use. A link takes two
 * actions: the menu command sets a pending bit in the options, and the next click carries it out
 * or drops it.
 */
#include "win/editor/edit_commands.h"

#include "core/engine/vector.h"
#include "core/scene/record_list.h"
#include "win/editor/links.h"
#include "win/editor/picking.h"
#include "win/editor/selection.h"
#include "win/editor/tool_strip.h"
#include "win/file_command.h"
#include "win/new_records.h"
#include "win/project_history.h"
#include "win/record_alloc.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"
#include "win/scene_edit.h"
#include "win/window_walk.h"

namespace {

// Lights live in a list of their own, so the type decides which list head NewObject receives.
void Insert(HWND hwnd, SCENE* scene, std::uint16_t type) {
    if (!scene) return;  // nothing to insert into while no scene is attached
    ChangeScene(hwnd, [&](SCENE*) {
        NewObject(type == TYPE_LIGHT ? &scene->lights : &scene->objects, type);
    });
}

// Releases every marked record of the list (with everything it owns).
void ReleaseMarked(ED_OBJ** head) {
    ED_OBJ* o = *head;
    while (o) {
        // The successor is read before the release, since o is gone afterwards. With A and C
        // marked in A, B, C, the walk releases A, steps over B and releases C.
        ED_OBJ* next = o->next;
        if (IsMarked(o)) ReleaseObject(RecordAlloc(), head, o);
        o = next;
    }
}

void Delete(HWND hwnd, EDITSTATE& state) {
    if (RefuseWhileRecordDialogOpen()) return;
    if (state.scene) {
        ChangeScene(hwnd, [&](SCENE*) {
            ReleaseMarked(&state.scene->objects);
            ReleaseMarked(&state.scene->lights);
        });
    }
    // The selected object may be among the released records, so the pointer is dropped before
    // anything redraws.
    SelectedObject() = nullptr;
    ClearMarks(state.scene);
    BroadcastRedraw();
}

void Load(HWND hwnd, EDITSTATE& state) {
    if (RefuseWhileRecordDialogOpen()) return;
    if (ED_OBJ* object = LoadObjectFile(hwnd)) {
        // Tested only after the load: the file dialog handles messages while it is open, and
        // CMD_DETACH_SCENE can set the scene to null meanwhile.
        if (state.scene) {
            ChangeScene(hwnd, [&](SCENE*) {
                Link(&state.scene->objects, static_cast<ED_OBJ*>(nullptr), object);
            });
        } else {
            // The scene went away while the file dialog was open: nothing holds the object.
            ED_OBJ* alone = object;
            ReleaseObject(RecordAlloc(), &alone, object);
        }
    }
    BroadcastRedraw();
}

void Save(HWND hwnd, EDITSTATE& state) {
    if (!state.scene) return;
    // Takes the first marked record of the object list; lights are not searched, and without a
    // marked object nothing is saved.
    ED_OBJ* o = state.scene->objects;
    while (o && !IsMarked(o)) o = o->next;
    if (!o) return;
    ClearMarks(state.scene);  // the stored record carries no mark
    SaveObjectFile(hwnd, o);
}

void UnlinkCommand(HWND hwnd, EDITSTATE& state) {
    if (RefuseWhileRecordDialogOpen()) return;
    bool unlinked = false;
    ChangeScene(hwnd, [&](SCENE*) { unlinked = UnlinkMarked(state.scene); });
    if (unlinked) BroadcastRedraw();
}

// Clears just the two link bits; the same word also holds the view options, which must survive.
void EndPendingLink(EDITSTATE& state) { state.options &= ~(PEND_AND | PEND_ANDNOT); }

}  // namespace

void BroadcastRedraw() { SendToClass("EditClass", WM_COMMAND, CMD_REDRAW, 0); }

namespace {

bool CarryOut(HWND hwnd, EDITSTATE& state, int id) {
    switch (id) {
        case CMD_INSERT_SPHERE:
        case CMD_INSERT_PLANE:
        case CMD_INSERT_TUBE:
        case CMD_INSERT_QUADRIC:
        case CMD_INSERT_LIGHT: {
            static constexpr std::uint16_t TYPES[] = {TYPE_SPHERE, TYPE_PLANE, TYPE_TUBE,
                                                      TYPE_QUADRIC, TYPE_LIGHT};
            // The ids must be consecutive and in the order of TYPES: the id two above
            // CMD_INSERT_SPHERE gives TYPES[2], a tube.
            Insert(hwnd, state.scene, TYPES[id - CMD_INSERT_SPHERE]);
            BroadcastRedraw();
            return true;
        }
        case CMD_DELETE:
            Delete(hwnd, state);
            return true;
        case CMD_AND:
            state.options |= PEND_AND;
            // The selection goes but the marks stay, because the next click needs the marked
            // object as its first operand.
            SelectedObject() = nullptr;
            return true;
        case CMD_AND_NOT:
            state.options |= PEND_ANDNOT;
            SelectedObject() = nullptr;
            return true;
        case CMD_UNLINK:
            UnlinkCommand(hwnd, state);
            return true;
        case CMD_OBJECT_LOAD:
            Load(hwnd, state);
            return true;
        case CMD_OBJECT_SAVE:
            Save(hwnd, state);
            return true;
    }
    return false;
}

}  // namespace

// True means that the id was handled, even if the command was refused or found nothing to do.
bool ObjectCommand(HWND hwnd, EDITSTATE& state, int id) {
    if (!CarryOut(hwnd, state, id)) return false;
    // Whatever the command changed of the scene is one step of the project's history.
    RecordSceneStep(hwnd);
    return true;
}

void OnLeftButtonDown(HWND hwnd, EDITSTATE& state, int x, int y) {
    state.lastMouse = {x, y};
    ED_OBJ* hit = PickObject(state, x, y);
    SelectedObject() = hit;
    if (!hit) {
        ClearMarks(state.scene);
        EndPendingLink(state);
    } else if (state.options & (PEND_AND | PEND_ANDNOT)) {
        // The link click: hit is "b"; "a" is the top-level object marked before the command.
        ClearMark(hit);
        // Without its mark, the clicked object cannot be taken for its own partner when it was the
        // marked one.
        if (!RefuseWhileRecordDialogOpen()) {
            ChangeScene(hwnd, [&](SCENE*) {
                LinkMarkedTo(state.scene, hit,
                             (state.options & PEND_AND) ? LinkKind::And : LinkKind::AndNot);
            });
            RecordSceneStep(hwnd);
        }
        // A refused link ends here too, so a link command covers one click at most.
        SelectedObject() = nullptr;
        EndPendingLink(state);
        ClearMarks(state.scene);
    } else {
        ClearMarks(state.scene);
        SetMark(hit);
        ShowVectors(state.hwndStrip, hit->pos, hit->rot);
        // With the capture, moves and the release still arrive when the drag leaves the window.
        SetCapture(hwnd);
    }
    BroadcastRedraw();
}

void OnMouseMove(HWND hwnd, EDITSTATE& state, WPARAM keys, int x, int y) {
    ED_OBJ* selected = SelectedObject();
    // After a miss or a link click nothing is selected, so moving with the button held drags
    // nothing.
    if (!(keys & MK_LBUTTON) || !selected) return;
    MoveSceneObject(hwnd, selected, VecAdd(selected->pos, DragDelta(state, x, y)));
    ShowVectors(state.hwndStrip, selected->pos, selected->rot);
    BroadcastRedraw();
}

void OnLeftButtonUp(HWND hwnd, EDITSTATE& state) {
    ReleaseCapture();
    // The press put the object's vectors into the strip; the view's own values return here.
    ShowVectors(state.hwndStrip, state.viewPos, state.viewRot);
    BroadcastRedraw();
    RecordSceneStep(hwnd);  // the drag, from the button's press to here, is one step
}

void OnRightButtonDown(HWND hwnd, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(hwnd, &at);
    // TrackPopupMenu takes screen coordinates, hence the conversion; the chosen item comes back to
    // this window as WM_COMMAND.
    TrackPopupMenu(GetSubMenu(GetMenu(hwnd), 0), TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
    BroadcastRedraw();
}
