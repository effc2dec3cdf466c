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

enum class Direction { Back, Forward };

void Move(HWND window, Direction direction) {
    const HWND project = ProjectOf(window);
    PROJECTSTATE* state = StateOf(project);
    if (!state || !state->scene) return;
    // The records a parameter dialog works on must not go under it.
    if (RefuseWhileRecordDialogOpen()) return;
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
    if (!state) return;
    if (state->history->Record(state->scene)) ShowHistoryState(project);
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
