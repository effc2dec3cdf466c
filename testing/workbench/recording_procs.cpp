/*
 * Records commands, mouse presses and opened dialogs in function-local statics, which the
 * procedures fill and tests read through the same accessors. The lists live as long as the
 * program, so ClearRecordings has to separate one test from the next.
 */
#include "testing/workbench/recording_procs.h"

#include "platform/win16/harness.h"
#include "win/project_state.h"

std::vector<EditorNote>& EditorNotes() {
    static std::vector<EditorNote> notes;
    return notes;
}

LRESULT RecordingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        // The scene pointer is taken now, so a later change of the project's scene does not alter
        // the note.
        EditorNotes().push_back({hwnd, wParam, lParam, ProjectSceneOf(hwnd)});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<std::pair<HWND, UINT>>& MouseNotes() {
    static std::vector<std::pair<HWND, UINT>> notes;
    return notes;
}

LRESULT RecordingMouseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        MouseNotes().push_back({hwnd, message});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<DialogNote>& DialogNotes() {
    static std::vector<DialogNote> notes;
    return notes;
}

std::function<void()>& WhileNextDialogOpen() {
    static std::function<void()> hook;
    return hook;
}

BOOL RecordingDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    DialogNotes().push_back({harness::Text(dialog), lParam});
    // The exchange empties the hook before it runs, so it serves one dialog and may itself set a
    // hook for the next.
    if (auto hook = std::exchange(WhileNextDialogOpen(), nullptr)) {
        // The step is queued because WM_INITDIALOG comes before the dialog's own loop runs;
        // EndDialog follows the hook so the dialog is still open during it.
        harness::QueueStep([dialog, hook] {
            hook();
            EndDialog(dialog, 0);
        });
    } else {
        EndDialog(dialog, 0);
    }
    return TRUE;
}

void ClearRecordings() {
    EditorNotes().clear();
    MouseNotes().clear();
    DialogNotes().clear();
    WhileNextDialogOpen() = nullptr;
}
