#include "win/project_state.h"

#include <cstring>

PROJECTSTATE* ProjectStateOf(HWND project) {
    if (!project) return nullptr;
    // The state blocks of other classes are of their own types: only a project window's is a
    // PROJECTSTATE.
    char name[50] = {};
    GetClassName(project, name, sizeof name);
    if (std::strcmp(name, "MainClass") != 0) return nullptr;
    return StateBlockOf<PROJECTSTATE>(project);
}

SCENE* ProjectSceneOf(HWND owned) {
    PROJECTSTATE* state = ProjectStateOf(GetParent(owned));
    return state ? state->scene : nullptr;
}
