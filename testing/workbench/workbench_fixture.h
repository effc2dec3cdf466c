#pragma once

// The fixtures of the workbench's tests.
//
// HarnessTest: the window layer started for tests, with no windows and no recorded dialogs;
// reset after the test.
//
// WorkbenchFixture: a real workbench started headless on top of that with the table of
// procedures the derived fixture hands in (ShellOnlyProcs() with the libraries' procedures or
// recording stand-ins filled in), pumped until idle; at the end of the test the workbench is
// ended (unless the test ended it) and the layer reset. Each test has a temporary folder of
// its own for the files it writes.
//
//     class EditorTest : public WorkbenchFixture {
//       protected:
//         EditorTest() : WorkbenchFixture(EditorProcs()) {}
//     };

#include <gtest/gtest.h>

#include <string>

#include "core/scene/records.h"
#include "platform/win16/harness.h"
#include "platform/win16/win16.h"
#include "testing/temp_dir.h"
#include "testing/workbench/message_boxes.h"
#include "testing/workbench/recording_procs.h"
#include "win/workbench_procs.h"

class HarnessTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    HINSTANCE instance = 0;
};

class WorkbenchFixture : public HarnessTest {
  protected:
    explicit WorkbenchFixture(const WorkbenchProcs& procs) : procs_(procs) {}
    void SetUp() override;
    void TearDown() override;

    // The scene of the project, null when it holds none.
    SCENE* Scene() const;
    // Whether the project window's menu shows the command gray.
    bool Grayed(UINT id) const;
    // Chooses a menu command of the window (the project window's) and lets everything it
    // started run to its end.
    void Choose(HWND hwnd, UINT id);
    void Choose(UINT id) { Choose(project, id); }
    // The test's own temporary folder, empty at its start, and a file of that name in it (not
    // created).
    const std::string& TempFolder() const { return temp_.path(); }
    std::string TempPath(const std::string& name) const { return temp_.Path(name); }

    // The project window; a test that ends the workbench itself sets it to 0.
    HWND project = 0;

  private:
    WorkbenchProcs procs_;
    lumo_test::TempDir temp_;
};
