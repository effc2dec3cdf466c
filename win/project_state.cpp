#include "win/project_state.h"

#include <cstring>

PROJECTSTATE* ProjectStateOf(HWND project) {
    if (!project) return nullptr;
    // Window long 2 of other classes holds their own state blocks: only a project window's is
    // a PROJECTSTATE.
    char name[50] = {};
    GetClassName(project, name, sizeof name);
    if (std::strcmp(name, "MainClass") != 0) return nullptr;
    return reinterpret_cast<PROJECTSTATE*>(GetWindowLong(project, STATE_POINTER_LONG));
}

SCENE* ProjectSceneOf(HWND owned) {
    PROJECTSTATE* state = ProjectStateOf(GetParent(owned));
    return state ? state->scene : nullptr;
}
