#pragma once

// The shell's tests: a real workbench started headless with the shell's procedures and
// recording editor windows (EditorNotes), on the shared fixture of testing/workbench/; and the
// check of the workbench's error box.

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
