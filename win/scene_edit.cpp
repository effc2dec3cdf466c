/*
 * Applies changes to a project's scene and counts them in its project state. A drag is held as one
 * pending object with its start position, and goes to the history when another object moves or
 * another kind of change begins.
 */
#include "win/scene_edit.h"

#include "win/project_state.h"
#include "win/scene_history.h"

namespace {

PROJECTSTATE* StateOf(HWND window) { return ProjectStateOf(ProjectOf(window)); }

// A drag of another object ends the one before it: that one is a step of its own.
void EndMove(PROJECTSTATE& state) {
    if (state.moved && state.history) state.history->RecordMove(state.moved, state.movedFrom);
    state.moved = nullptr;
}

}  // namespace

std::uint32_t SceneRevision(HWND window) {
    const PROJECTSTATE* state = StateOf(window);
    return state ? state->revision : 0;
}

void MoveSceneObject(HWND window, ED_OBJ* object, VECTOR pos) {
    if (!object) return;
    PROJECTSTATE* state = StateOf(window);
    // Only the first step of a drag stores the start: moving x from 0 to 1 to 2 leaves movedFrom
    // at 0.
    if (state && !state->changed && state->moved != object) {
        EndMove(*state);
        state->moved = object;
        state->movedFrom = object->pos;
    }
    object->pos = pos;
    if (state) ++state->revision;
}

SCENE* BeginSceneChange(HWND window) {
    PROJECTSTATE* state = StateOf(window);
    if (!state) return nullptr;
    if (!state->changed) {
        // RecordMove leaves the history's snapshot stale and Prepare renews it, so the pending
        // move must go first.
        EndMove(*state);
        if (state->history) state->history->Prepare(state->scene);
    }
    return state->scene;
}

void EndSceneChange(HWND window) {
    PROJECTSTATE* state = StateOf(window);
    if (!state) return;
    state->changed = true;
    ++state->revision;
}

void SceneReplaced(HWND project) {
    PROJECTSTATE* state = ProjectStateOf(project);
    if (!state) return;
    ++state->revision;
    state->recorded = state->revision;
    state->moved = nullptr;
    state->changed = false;
}
