#include "win/project_history.h"

#include "win/project_scene.h"
#include "win/project_state.h"
#include "win/record_alloc.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"
#include "win/scene_history.h"
#include "win/window_walk.h"

namespace {

PROJECTSTATE* StateOf(HWND window) {
    PROJECTSTATE* state = ProjectStateOf(ProjectOf(window));
    return state && state->history ? state : nullptr;
}

// Takes the step of what changed since the last one: the drag of one object as its two
// positions, anything else by comparing the scene with the history's snapshot.
bool TakeStep(PROJECTSTATE& state) {
    state.recorded = state.revision;
    bool stepped = false;
    if (state.changed) {
        stepped = state.history->Record(state.scene);
    } else if (state.moved) {
        stepped = state.history->RecordMove(state.moved, state.movedFrom);
    }
    state.changed = false;
    state.moved = nullptr;
    return stepped;
}

enum class Direction { Back, Forward };

void Move(HWND window, Direction direction) {
    const HWND project = ProjectOf(window);
    PROJECTSTATE* state = StateOf(project);
    if (!state || !state->scene) return;
    // The records a parameter dialog works on must not go under it.
    if (RefuseWhileRecordDialogOpen()) return;
    TakeStep(*state);
    SceneHistory& history = *state->history;
    SCENE* scene = direction == Direction::Back ? history.Undo(RecordAlloc(), state->scene)
                                                : history.Redo(RecordAlloc(), state->scene);
    if (scene) PutProjectScene(project, scene);
    ShowHistoryState(project);
}

}  // namespace

void RecordSceneStep(HWND window) {
    const HWND project = ProjectOf(window);
    PROJECTSTATE* state = StateOf(project);
    // A command that changed nothing (a click that only picked) costs nothing more.
    if (!state || state->revision == state->recorded) return;
    if (TakeStep(*state)) ShowHistoryState(project);
    // Every change of the scene by an editor or a dialog ends here, so the hierarchy windows
    // hear of it here, after the command, and not at every move of a drag, which changes
    // nothing they show. A scene of which no step can be recorded is shown all the same.
    RedrawHierarchies(project);
}

void UndoSceneStep(HWND window) { Move(window, Direction::Back); }
void RedoSceneStep(HWND window) { Move(window, Direction::Forward); }

void StartSceneHistory(HWND project) {
    PROJECTSTATE* state = StateOf(project);
    if (!state) return;
    state->recorded = state->revision;
    state->changed = false;
    state->moved = nullptr;
    state->history->Start(state->scene);
    ShowHistoryState(project);
}

void SceneSaved(HWND project) {
    if (PROJECTSTATE* state = StateOf(project)) state->history->Saved(state->scene);
}

bool SceneChanged(HWND project) {
    PROJECTSTATE* state = StateOf(project);
    return state && state->history->Changed(state->scene);
}

void ShowHistoryState(HWND project) {
    PROJECTSTATE* state = StateOf(project);
    if (!state) return;
    const bool undo = state->scene && state->history->CanUndo();
    const bool redo = state->scene && state->history->CanRedo();
    ForEachOwnedWindow(project, "EditClass", [&](HWND editor) {
        HMENU menu = GetMenu(editor);
        EnableMenuItem(menu, CMD_UNDO, MF_BYCOMMAND | (undo ? MF_ENABLED : MF_GRAYED));
        EnableMenuItem(menu, CMD_REDO, MF_BYCOMMAND | (redo ? MF_ENABLED : MF_GRAYED));
        DrawMenuBar(editor);
    });
}
