#pragma once

// What the Win16-style layer keeps for a test harness, apart from the window system's own
// state: the hooks through which the harness answers dialogs and runs its scripted steps, and
// what it records for the tests to check. In a normal program run the hooks are null and
// nothing here changes what the layer does.

#include <string>
#include <vector>

#include "platform/win16/win16.h"

class QMenu;
class QMessageBox;
class QFileDialog;
class QColorDialog;

namespace win16 {

// The answers of a test harness; null in a normal program run.
struct TestHooks {
    virtual ~TestHooks() = default;
    virtual bool RunStep() = 0;                 // Runs one scripted step; false if none.
    virtual bool Stuck(const char* where) = 0;  // A loop would wait forever.
    virtual void MessageBoxShown(QMessageBox* box, const std::string& text,
                                 const std::string& caption, UINT style) = 0;
    virtual void FileDialogShown(QFileDialog* dialog, bool save, const std::string& title,
                                 const OPENFILENAME& ofn) = 0;
    virtual void ColorDialogShown(QColorDialog* dialog, COLORREF initial, DWORD flags) = 0;
    virtual void PopupMenuShown(QMenu* menu, HMENU handle) = 0;
    // A window procedure was about to run inside the toolkit's event handling: a fault of
    // the layer, reported so that every test run checks for it.
    virtual void ProcedureInsideToolkit(HWND hwnd, UINT message) = 0;
};

struct TestHarnessState {
    TestHooks* hooks = nullptr;
    bool aborting = false;                // A test loop got stuck: every loop ends.
    std::vector<int> stepPasses;          // Loops taking what their scripted step queued (Fetch).
    std::vector<std::string> ctl3dCalls;  // The CTL3D calls made, in order.
};
TestHarnessState& TestHarness();

}  // namespace win16
