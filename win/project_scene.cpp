/*
 * Replaces or removes the project's scene and brings its windows and menu into line. Both paths
 * update the pointer in PROJECTSTATE before the hierarchy windows are told to redraw, since owned
 * windows look the scene up there.
 */
#include "win/project_scene.h"

#include "core/scene/record_list.h"
#include "win/project_state.h"
#include "win/record_alloc.h"
#include "win/resources/lumodlg.h"
#include "win/scene_edit.h"
#include "win/window_walk.h"

namespace {

constexpr int SCENE_COMMANDS[] = {CMD_PROJECT_SAVE, CMD_PROJECT_CLOSE, CMD_PROJECT_EDITOR,
                                  CMD_PROJECT_TRACER, CMD_PROJECT_RENDER};

// Scene changes go to this project's own editors only: an editor of another project shows
// that project's scene.
void TellEditors(HWND project, int command, SCENE* scene) {
    SendToOwnedClass(project, "EditClass", WM_COMMAND, command, reinterpret_cast<LPARAM>(scene));
}

}  // namespace

void EnableSceneCommands(HWND project, bool enable) {
    HMENU menu = GetMenu(project);
    for (int id : SCENE_COMMANDS) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    }
    // Changing an item's state does not repaint the menu bar by itself.
    DrawMenuBar(project);
}

void RedrawHierarchies(HWND project) {
    SendToOwnedClass(project, "ObjHierarchyClass", WM_COMMAND, CMD_REDRAW, 0);
}

// The old scene is released first, so `scene` must not be the one already held. Without a state
// block nothing is taken over and `scene` stays with the caller.
void PutProjectScene(HWND project, SCENE* scene) {
    PROJECTSTATE* state = ProjectStateOf(project);
    if (!state) return;
    if (state->scene) ReleaseScene(RecordAlloc(), state->scene);
    state->scene = scene;
    SceneReplaced(project);
    TellEditors(project, CMD_ATTACH_SCENE, scene);
    TellEditors(project, CMD_REDRAW, nullptr);
    RedrawHierarchies(project);
    EnableSceneCommands(project, true);
}

void CloseProjectScene(HWND project) {
    PROJECTSTATE* state = ProjectStateOf(project);
    if (!state) return;
    // Editors let go of the scene before its records are released below.
    TellEditors(project, CMD_DETACH_SCENE, nullptr);
    TellEditors(project, CMD_REDRAW, nullptr);
    if (state->scene) ReleaseScene(RecordAlloc(), state->scene);
    // With null here, a second close has nothing to release.
    state->scene = nullptr;
    SceneReplaced(project);
    RedrawHierarchies(project);
    EnableSceneCommands(project, false);
}
