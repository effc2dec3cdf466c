#pragma once

// A real workbench started headless for the shell's tests, with recording editor windows.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win16/harness.h"
#include "win/project_state.h"
#include "win/win_test_util.h"
#include "win/winmain.h"

// What the editor windows of a test were told: (window, command, lParam), and the scene their
// project held at that moment.
struct EditorNote {
    HWND hwnd;
    WPARAM command;
    LPARAM lParam;
    SCENE* projectScene;
};

inline std::vector<EditorNote>& EditorNotes() {
    static std::vector<EditorNote> notes;
    return notes;
}

// Stands in for EDITPROC: records every command an editor window receives.
inline LRESULT RecordingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        EditorNotes().push_back({hwnd, wParam, lParam, ProjectSceneOf(hwnd)});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WorkbenchTest : public HarnessTest {
  protected:
    void SetUp() override {
        HarnessTest::SetUp();
        EditorNotes().clear();
        WorkbenchProcs procs = ShellOnlyProcs();
        procs.editProc = RecordingEditProc;
        project = StartWorkbench(instance, procs);
        ASSERT_NE(project, 0);
        harness::PumpUntilIdle();
    }
    void TearDown() override {
        EndWorkbench();
        HarnessTest::TearDown();
    }

    SCENE* Scene() { return ProjectStateOf(project)->scene; }
    bool Grayed(UINT id) {
        return (GetMenuState(GetMenu(project), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    // Chooses a project menu command and lets everything it started run to its end.
    void Choose(UINT id) {
        ASSERT_TRUE(harness::ChooseMenuCommand(project, id)) << "command " << id;
        harness::PumpUntilIdle();
    }
    // A file name of this test that names no file yet.
    std::string TempPath(const std::string& name) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string path =
            ::testing::TempDir() + info->test_suite_name() + "_" + info->name() + "_" + name;
        std::remove(path.c_str());
        return path;
    }

    HWND project = 0;
};

inline std::vector<unsigned char> FileBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    return bytes;
}

// A file the program cannot open at all: a socket, which exists but refuses fopen.
inline bool MakeSocketFile(const std::string& path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    std::strcpy(address.sun_path, path.c_str());
    unlink(path.c_str());  // left by an earlier run
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);  // the socket file stays
    return bound;
}
