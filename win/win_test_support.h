#pragma once

// The shell's tests: a real workbench started headless with the shell's procedures and
// recording editor windows (EditorNotes), on the shared fixture of testing/workbench/; and, for
// every workbench test, the check of the workbench's error box and a command run short of
// memory.

#include <gtest/gtest.h>

#include <string>

#include "platform/win16/harness.h"
#include "testing/file_bytes.h"
#include "testing/workbench/workbench_fixture.h"
#include "win/workbench_procs.h"

class WorkbenchTest : public WorkbenchFixture {
  protected:
    WorkbenchTest() : WorkbenchFixture(Procs()) {}

  private:
    static WorkbenchProcs Procs() {
        WorkbenchProcs procs = ShellOnlyProcs();
        procs.editProc = RecordingEditProc;
        return procs;
    }
};

// The box is the workbench's error box (ShowErrorBox): caption "ERROR", an OK button, the
// exclamation icon and the modality given.
inline void ExpectErrorBox(const harness::ShownDialog& box, UINT modality = MB_SYSTEMMODAL) {
    EXPECT_EQ(box.caption, "ERROR") << box.text;
    EXPECT_EQ(box.style, UINT(MB_OK | MB_ICONEXCLAMATION) | modality) << box.text;
}

// Chooses the window's menu command while no global memory block can be had, answering OK to
// the one message box that may follow (the dialogs shown before are cleared), and lets it run
// to its end; global memory is given again after it.
inline void ChooseWithNoGlobalMemory(HWND hwnd, UINT id) {
    harness::ClearShownDialogs();
    harness::AnswerMessageBox(IDOK);
    harness::LimitGlobalAllocs(0);
    const bool chosen = harness::ChooseMenuCommand(hwnd, id);
    if (chosen) harness::PumpUntilIdle();
    harness::LimitGlobalAllocs(-1);
    ASSERT_TRUE(chosen) << "command " << id;
}
