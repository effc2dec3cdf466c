#include "win/project_state.h"

#include "win/window_walk.h"

PROJECTSTATE* ProjectStateOf(HWND project) {
    if (!project) return nullptr;
    // The state blocks of other classes are of their own types: only a project window's is a
    // PROJECTSTATE.
    if (!IsWindowOfClass(project, "MainClass")) return nullptr;
    return StateBlockOf<PROJECTSTATE>(project);
}

HWND ProjectOf(HWND hwnd) {
    if (ProjectStateOf(hwnd)) return hwnd;
    const HWND owner = GetParent(hwnd);
    return ProjectStateOf(owner) ? owner : 0;
}

SCENE* ProjectSceneOf(HWND owned) {
    PROJECTSTATE* state = ProjectStateOf(GetParent(owned));
    return state ? state->scene : nullptr;
}
