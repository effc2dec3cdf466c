#pragma once

// Window and dialog procedures that stand in for the workbench's own in a test's table of
// procedures and record what they were told. WorkbenchFixture empties the records when it
// starts a workbench.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/scene/records.h"
#include "platform/win16/win16.h"

// What an editor window was told: (window, command, lParam), and the scene its project held
// at that moment.
struct EditorNote {
    HWND hwnd;
    WPARAM command;
    LPARAM lParam;
    SCENE* projectScene;
};
std::vector<EditorNote>& EditorNotes();
// Stands in for EDITPROC: records every command an editor window receives.
LRESULT RecordingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What windows of RecordingMouseProc saw of the left button: (window, message).
std::vector<std::pair<HWND, UINT>>& MouseNotes();
// Stands in for a window procedure: records presses and double clicks of the left button, and
// leaves everything else (its class background too) to DefWindowProc.
LRESULT RecordingMouseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What a recording dialog procedure saw when its dialog opened.
struct DialogNote {
    std::string caption;
    LPARAM param;
};
std::vector<DialogNote>& DialogNotes();
// Runs, once, while the next recorded dialog is open; the dialog ends afterwards.
std::function<void()>& WhileNextDialogOpen();
// Stands in for the parameter dialogs: notes the caption (which names the template) and the
// parameter, then closes the dialog at once, or after the scripted hook ran inside its loop.
BOOL RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Empties every record and drops a hook that did not run.
void ClearRecordings();
