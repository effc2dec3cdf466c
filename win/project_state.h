#pragma once

// The project window's state block and how the windows it owns reach the project's scene.
//
// The project window (MainClass) keeps its block as state_block.h describes. A window owned by
// the project window (editor, tracer, hierarchy) reads the scene as
//     GetParent(hwnd) -> GetWindowLong(owner, STATE_POINTER_LONG) -> PROJECTSTATE::scene
// whenever it needs it; ProjectSceneOf does exactly that.

#include <cstdint>

#include "core/scene/records.h"
#include "platform/win16/win16.h"
#include "win/state_block.h"

class SceneHistory;

struct PROJECTSTATE {
    SCENE* scene;           // the project's scene; null when the project is empty
    SceneHistory* history;  // its undo history and saved state (project_history.h)
    // The scene's revision: counts every change of the scene's records and every scene put
    // in its place (scene_edit.h). What shows the scene or keeps a copy of it looks here
    // first.
    std::uint32_t revision;
    // The revision the history last took its step at; what changed since then, for the next
    // step: a drag of one object (`moved`, which stood at `movedFrom`) or any other change.
    std::uint32_t recorded;
    ED_OBJ* moved;
    VECTOR movedFrom;
    bool changed;
    // The binary scene file the scene was opened from (empty when it was made by New or read
    // from the text form), the revision Open left it at and the aspect the file gave before the
    // project put its own: while the revision stands, the scene is what lumo reads from that
    // file, so a picture rendered from it may name the file (render_file/render_command.h).
    char openedFile[256];
    std::uint32_t openedRevision;
    double openedAspect;
};

// The state block of a project window, or null when hwnd is not one (or has none yet).
PROJECTSTATE* ProjectStateOf(HWND project);

// The project window of hwnd: hwnd itself when it is one, else its owner when that is one;
// 0 otherwise.
HWND ProjectOf(HWND hwnd);

// The scene of the project that owns hwnd: null when the project is empty or hwnd has no
// project owner.
SCENE* ProjectSceneOf(HWND owned);
