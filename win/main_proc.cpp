#include "win/main_proc.h"

#include <cstdio>
#include <string>

#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "win/error_box.h"
#include "win/file_command.h"
#include "win/project_history.h"
#include "win/project_scene.h"
#include "win/project_state.h"
#include "win/record_alloc.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"
#include "win/scene_history.h"
#include "win/window_walk.h"
#include "win/workbench.h"

namespace {

constexpr int PROJECT_HEIGHT = 40;
constexpr double PROJECT_ASPECT = 1.3;

void NewScene(HWND hwnd) {
    // The new scene is made before the old one goes, so a failed allocation (the allocator
    // has shown its message) leaves the project as it was.
    SCENE* scene = NewRecord<SCENE>(RecordAlloc());
    if (!scene) return;
    SetSceneDefaults(scene);
    scene->next = scene->prev = nullptr;
    PutProjectScene(hwnd, scene);
    StartSceneHistory(hwnd);
}

void OpenScene(HWND hwnd, PROJECTSTATE* state) {
    std::string binaryFile;
    SCENE* scene = LoadSceneFile(hwnd, &binaryFile);
    if (!scene) return;  // cancelled, or refused with a message: nothing changes
    const double fileAspect = scene->aspect;
    scene->aspect = PROJECT_ASPECT;
    PutProjectScene(hwnd, scene);
    StartSceneHistory(hwnd);
    // A name too long for the block is not kept: such a scene is not named by a picture.
    state->openedFile[0] = '\0';
    if (binaryFile.size() < sizeof state->openedFile) {
        std::snprintf(state->openedFile, sizeof state->openedFile, "%s", binaryFile.c_str());
    }
    state->openedRevision = state->revision;
    state->openedAspect = fileAspect;
}

void CloseScene(HWND hwnd) {
    CloseProjectScene(hwnd);
    StartSceneHistory(hwnd);
}

bool SaveScene(HWND hwnd, PROJECTSTATE* state) {
    if (!state->scene || !SaveSceneFile(hwnd, state->scene)) return false;
    SceneSaved(hwnd);
    // The file written may be the one opened, now with its lists in the other order: the
    // scene in memory is no longer known to be what lumo reads from the opened file.
    state->openedFile[0] = '\0';
    return true;
}

// Before New, Open, Close, Exit and the close box drop a scene that differs from what was last
// opened or saved: whether the command may go on. Yes saves through Save, which asks for the
// file; a save cancelled or failed keeps the scene, as Cancel does. The question carries the
// project window's title, so that with several projects open the user knows whose scene it is.
bool MayDropScene(HWND hwnd, PROJECTSTATE* state) {
    if (!SceneChanged(hwnd)) return true;
    char title[64] = {};
    GetWindowText(hwnd, title, sizeof title);
    switch (MessageBox(0, "Save changes to the scene?", title,
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL)) {
        case IDYES:
            return SaveScene(hwnd, state);
        case IDNO:
            return true;
        default:
            return false;
    }
}

struct OwnedWindowKind {
    const char* className;
    const char* titleFormat;
    int x, y, width, height;
    const char* failure;
    DWORD style = 0;  // besides the pop-up style every one has
};

constexpr OwnedWindowKind EDITOR_WINDOW = {
    "EditClass", "Editor[%d.%d]", 10, 50, 297, 290, "Could not open Editor Window !"};
constexpr OwnedWindowKind TRACER_WINDOW = {
    "TraceClass", "Tracer[%d.%d]", 40, 50, 166, 144, "Could not open Tracer Window !"};
// The hierarchy of a long scene is longer than its window: it scrolls.
constexpr OwnedWindowKind HIERARCHY_WINDOW = {"ObjHierarchyClass",
                                              "Objecthierarchy[%d.%d]",
                                              60,
                                              50,
                                              400,
                                              200,
                                              "Could not open Hierarchy Window !",
                                              WS_VSCROLL};

void OpenOwnedWindow(HWND hwnd, const OwnedWindowKind& kind) {
    char title[64];
    std::snprintf(title, sizeof title, kind.titleFormat, CountClassWindows("MainClass"),
                  CountClassWindows(kind.className) + 1);
    HWND window = CreateWindow(
        kind.className, title,
        WS_POPUP | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | kind.style, kind.x,
        kind.y, kind.width, kind.height, hwnd, 0, Workbench().hInst, nullptr);
    if (!window) {
        ShowErrorBox(kind.failure);
        return;
    }
    ShowWindow(window, SW_SHOWNORMAL);
}

// Commands that free or replace the scene wait until no parameter dialog works on it.
bool FreesRecords(int command) {
    return command == CMD_PROJECT_NEW || command == CMD_PROJECT_OPEN ||
           command == CMD_PROJECT_CLOSE || command == CMD_PROJECT_EXIT;
}

void Command(HWND hwnd, PROJECTSTATE* state, int command) {
    if (FreesRecords(command) && RefuseWhileRecordDialogOpen()) return;
    if (FreesRecords(command) && !MayDropScene(hwnd, state)) return;
    switch (command) {
        case CMD_PROJECT_NEW:
            NewScene(hwnd);
            break;
        case CMD_PROJECT_CLOSE:
            CloseScene(hwnd);
            break;
        case CMD_PROJECT_OPEN:
            OpenScene(hwnd, state);
            break;
        case CMD_PROJECT_SAVE:
            SaveScene(hwnd, state);
            break;
        case CMD_PROJECT_EDITOR:
            OpenOwnedWindow(hwnd, EDITOR_WINDOW);
            ShowHistoryState(hwnd);
            break;
        case CMD_PROJECT_TRACER:
            OpenOwnedWindow(hwnd, TRACER_WINDOW);
            break;
        case CMD_PROJECT_HIERARCHY:
            OpenOwnedWindow(hwnd, HIERARCHY_WINDOW);
            break;
        case CMD_PROJECT_EXIT:
            DestroyWindow(hwnd);
            break;
        case CMD_PROJECT_RENDER:
            if (Workbench().renderToFile) Workbench().renderToFile(hwnd);
            break;
        default:
            break;
    }
}

LRESULT Create(HWND hwnd) {
    // Without its state block the window cannot hold a scene: its creation fails and start-up
    // reports that the main window could not be opened.
    auto* state = CreateStateBlock<PROJECTSTATE>(hwnd);
    if (!state) return -1;
    state->scene = nullptr;
    state->history = new SceneHistory;

    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    MoveWindow(hwnd, 0, 0, desktop.right, PROJECT_HEIGHT, TRUE);
    EnableSceneCommands(hwnd, false);
    return 0;
}

void Destroy(HWND hwnd, PROJECTSTATE* state) {
    if (state) {
        if (state->scene) ReleaseScene(RecordAlloc(), state->scene);
        state->scene = nullptr;
        delete state->history;
        state->history = nullptr;
        DestroyStateBlock(hwnd);
    }
    PostQuitMessage(0);
}

}  // namespace

LRESULT MAINPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateBlockOf<PROJECTSTATE>(hwnd);
    switch (message) {
        case WM_CREATE:
            return Create(hwnd);
        case WM_DESTROY:
            Destroy(hwnd, state);
            return 0;
        case WM_CLOSE:
            if (state && !RefuseWhileRecordDialogOpen() && MayDropScene(hwnd, state)) {
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_SYSCOLORCHANGE:
            Ctl3dColorChange();
            return 0;
        case WM_COMMAND:
            if (state && wParam >= CMD_PROJECT_NEW && wParam <= CMD_PROJECT_RENDER &&
                HIWORD(lParam) == 0) {
                Command(hwnd, state, wParam);
            }
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
