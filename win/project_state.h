#pragma once

// The project window's state block and how the windows it owns reach the project's scene.
//
// The project window (MainClass) keeps the block's global-memory handle in its window word 0
// and the block's locked pointer in its window long 2. A window owned by the project window
// (editor, tracer, hierarchy) reads the scene as
//     GetParent(hwnd) -> GetWindowLong(owner, 2) -> PROJECTSTATE::scene
// whenever it needs it; ProjectSceneOf does exactly that.

#include "core/scene/records.h"
#include "platform/win16/win16.h"

struct PROJECTSTATE {
    SCENE* scene;  // the project's scene; null when the project is empty
};

// Window extra bytes of the classes with a state block (MainClass, EditClass, TraceClass).
constexpr int STATE_EXTRA_BYTES = 6;
constexpr int STATE_HANDLE_WORD = 0;   // GetWindowWord: the block's memory handle
constexpr int STATE_POINTER_LONG = 2;  // GetWindowLong: the block's locked pointer

// The state block of a project window, or null when hwnd is not one (or has none yet).
PROJECTSTATE* ProjectStateOf(HWND project);

// The scene of the project that owns hwnd: null when the project is empty or hwnd has no
// project owner.
SCENE* ProjectSceneOf(HWND owned);
