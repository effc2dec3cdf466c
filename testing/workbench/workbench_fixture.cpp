/*
 * Starts and stops the window layer and the workbench around each test, with the layer first up
 * and last down. Recordings are cleared before the workbench starts, so notes made during startup
 * remain visible to the test.
 */
#include "testing/workbench/workbench_fixture.h"

#include "win/project_state.h"
#include "win/winmain.h"

void HarnessTest::SetUp() {
    instance = harness::Start();
    harness::ClearShownDialogs();
}

void HarnessTest::TearDown() { harness::Reset(); }

void WorkbenchFixture::SetUp() {
    HarnessTest::SetUp();
    ClearRecordings();
    project = StartWorkbench(instance, procs_);
    // A fatal failure here skips the test body, but TearDown still runs and finds project 0.
    ASSERT_NE(project, 0);
    harness::PumpUntilIdle();
}

void WorkbenchFixture::TearDown() {
    if (project) EndWorkbench();
    project = 0;
    HarnessTest::TearDown();
}

SCENE* WorkbenchFixture::Scene() const {
    const PROJECTSTATE* state = ProjectStateOf(project);
    return state ? state->scene : nullptr;
}

bool WorkbenchFixture::Grayed(UINT id) const {
    return (GetMenuState(GetMenu(project), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

void WorkbenchFixture::Choose(HWND hwnd, UINT id) {
    // This assertion leaves only Choose; the calling test goes on.
    ASSERT_TRUE(harness::ChooseMenuCommand(hwnd, id)) << "command " << id;
    harness::PumpUntilIdle();
}
