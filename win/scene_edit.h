#pragma once

// The one way the records of a project's scene change. Every change goes through here and
// counts up the project's revision (PROJECTSTATE::revision), so that whatever shows the scene
// or keeps something made from it (the undo history, a tracer's index, a live picture) finds
// out whether it changed by comparing one number, and a command that changed nothing costs
// nothing and records nothing.
//
// Two kinds of change: the move of one object (a drag step), which the history keeps as its
// two positions, and any other change, made by a function the entry point runs between
// telling the history and counting the revision (the history then compares snapshots). A scene
// put in the project's place (New, Open, Close, Undo, Redo) counts as a change too
// (project_scene.h).
//
// `window` is the project window or a window it owns.

#include <cstdint>
#include <utility>

#include "core/scene/records.h"
#include "platform/win16/win16.h"

// The project's scene revision; 0 for a window of no project.
std::uint32_t SceneRevision(HWND window);

// Puts `object` of the project's scene at `pos`.
void MoveSceneObject(HWND window, ED_OBJ* object, VECTOR pos);

// Runs change(scene) on the project's scene (null while it holds none), which may change any
// of its records. A dialog that edits records runs inside it as a whole.
template <class Change>
void ChangeScene(HWND window, Change&& change);

// The parts of ChangeScene.
SCENE* BeginSceneChange(HWND window);
void EndSceneChange(HWND window);

// The project's scene was put in place or taken away: a new revision, with nothing left to
// record.
void SceneReplaced(HWND project);

template <class Change>
void ChangeScene(HWND window, Change&& change) {
    SCENE* scene = BeginSceneChange(window);
    std::forward<Change>(change)(scene);
    EndSceneChange(window);
}
