#pragma once

// The project's undo history (SceneHistory, in its PROJECTSTATE) as its windows use it.
//
// Every step is one command that changed the scene: the editors record one after each of
// their object commands, after a drag (at the button's release), after a link click, and when
// a parameter dialog they opened has closed (its texture, distortion and colour-table dialogs
// included); a command that changed nothing records nothing. Undo and Redo put the scene as it
// was before or after a step in the place of the project's scene: the editors are attached to
// it afresh, so no selection or mark is left on a record that went, and every editor and
// hierarchy window repaints. They are refused while a parameter dialog is open, as Delete is.
// New, Open and Close start the history again. The editors' "&Undo" and "&Redo" items are
// enabled while there is a step to take back or to redo.
//
// `window` is the project window or a window it owns (an editor).

#include "platform/win16/win16.h"

// After a command of an editor or a dialog: records its step, and the project's hierarchy
// windows repaint. A command after which the scene's revision is the one of the last step
// (scene_edit.h) changed nothing: nothing is recorded or repainted.
void RecordSceneStep(HWND window);
void UndoSceneStep(HWND window);
void RedoSceneStep(HWND window);

// The history starts again from the project's scene as it is now, which counts as saved.
void StartSceneHistory(HWND project);
// The project's scene as it is now is what its file holds.
void SceneSaved(HWND project);
// Whether the project's scene differs from what was last opened or saved.
bool SceneChanged(HWND project);

// Enables or grays "&Undo" and "&Redo" in the project's editors (also in one just opened).
void ShowHistoryState(HWND project);
