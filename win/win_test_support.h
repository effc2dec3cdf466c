#pragma once

// The shell's tests: a real workbench started headless with the shell's procedures and
// recording editor windows (EditorNotes), on the shared fixture of testing/workbench/.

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
