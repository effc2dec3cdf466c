/*
 * Runs an editor window from creation to destruction. WM_CREATE allocates the state block and
 * builds the strip; later messages fetch that block and pass it to the painting, mouse and command
 * handlers, and WM_DESTROY releases it. Command keeps view options, scene attachment and history
 * for itself or its helpers and leaves the remaining ids to ObjectCommand. The drawing area is
 * derived from the client area and the strip's height, so it is recomputed at creation and on each
 * resize.
 */
#include "win/editor/edit_proc.h"

#include <algorithm>

#include "win/editor/dialog_commands.h"
#include "win/editor/edit_commands.h"
#include "win/editor/paint.h"
#include "win/editor/selection.h"
#include "win/editor/tool_strip.h"
#include "win/editor/view_mouse.h"
#include "win/project_history.h"
#include "win/project_state.h"
#include "win/resources/lumodlg.h"
#include "win/workbench.h"

namespace {

int StripHeight(HWND strip) {
    // Zero without a strip lets the drawing area fill the client area.
    if (!strip) return 0;
    RECT rc;
    GetWindowRect(strip, &rc);
    return rc.bottom - rc.top;
}

// The drawing area: the client area above the strip (never of negative height).
void SetArea(HWND hwnd, EDITSTATE& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    // A client height of 300 with a strip of 40 leaves 260; a client height of 30 would give -10
    // and is held at 0.
    state.area = {0, 0, client.right, std::max(0, client.bottom - StripHeight(state.hwndStrip))};
}

// No background erase is requested, as WM_PAINT redraws the whole area anyway.
void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

LRESULT Create(HWND hwnd) {
    // Without its block the window cannot work: refuse the creation, so that the project window
    // reports that the editor could not be opened.
    EDITSTATE* state = CreateStateBlock<EDITSTATE>(hwnd);
    if (!state) return -1;

    const PROJECTSTATE* project = ProjectStateOf(GetParent(hwnd));
    state->options = INITIAL_OPTIONS;
    // A project without a scene leaves this null; CMD_ATTACH_SCENE can supply one later.
    state->scene = project ? project->scene : nullptr;
    state->viewPos = INITIAL_VIEW_POS;
    state->viewRot = {0, 0, 0};
    // SelectedObject takes no window, so opening an editor drops the selection for the other
    // editors as well.
    SelectedObject() = nullptr;

    const HINSTANCE instance = Workbench().hInst;
    // The instance must live as long as the strip that calls through it, so it is kept in the
    // state and freed in Destroy.
    state->stripProc = reinterpret_cast<DLGPROC>(
        MakeProcInstance(reinterpret_cast<FARPROC>(&EDITFUNCTIONSPROC), instance));
    if (!state->stripProc) {
        MessageBox(0, "Could not instantiate EditFunctionsProcInstance.", "ERROR", MB_SYSTEMMODAL);
    }
    state->hwndStrip = CreateDialog(instance, MAKEINTRESOURCE(DLG_STRIP), hwnd, state->stripProc);
    if (!state->hwndStrip) {
        // The editor opens without a strip; its drawing area is then the whole client area.
        MessageBox(0, "Could not open EditFunctionsWindow.", "FEHLER", MB_SYSTEMMODAL);
    } else {
        RECT client;
        GetClientRect(hwnd, &client);
        PlaceStrip(state->hwndStrip, client);
        ShowWindow(state->hwndStrip, SW_SHOW);
    }
    // Comes after the strip's creation, because the area depends on whether there is a strip and
    // how high it is.
    SetArea(hwnd, *state);
    return 0;
}

// The order matters: the strip ends before its procedure instance is freed, and the block that
// holds both handles goes last. After a refused creation there is no block and nothing to release.
void Destroy(HWND hwnd, EDITSTATE* state) {
    if (!state) return;
    if (state->hwndStrip) EndDialog(state->hwndStrip, 0);
    if (state->stripProc) FreeProcInstance(reinterpret_cast<FARPROC>(state->stripProc));
    DestroyStateBlock(hwnd);
}

void Resize(HWND hwnd, EDITSTATE& state) {
    SetArea(hwnd, state);
    if (state.hwndStrip) {
        RECT client;
        GetClientRect(hwnd, &client);
        PlaceStrip(state.hwndStrip, client);
    }
    Repaint(hwnd);
}

void ToggleOption(HWND hwnd, EDITSTATE& state, int id, WORD option) {
    // The bit is flipped first, so the menu's check mark shows the new state.
    state.options ^= option;
    CheckMenuItem(GetMenu(hwnd), id,
                  MF_BYCOMMAND | ((state.options & option) ? MF_CHECKED : MF_UNCHECKED));
    Repaint(hwnd);
}

void SetView(HWND hwnd, EDITSTATE& state, VECTOR rotation) {
    // Only the rotation is replaced; the view position stays where the user left it.
    state.viewRot = rotation;
    ShowVectors(state.hwndStrip, state.viewPos, state.viewRot);
    Repaint(hwnd);
}

void Command(HWND hwnd, EDITSTATE& state, int id, LPARAM lParam) {
    switch (id) {
        case CMD_ZDIV:
            ToggleOption(hwnd, state, id, OPT_ZDIV);
            return;
        case CMD_GRID:
            ToggleOption(hwnd, state, id, OPT_GRID);
            return;
        case CMD_DBLBUF:
            ToggleOption(hwnd, state, id, OPT_DBLBUF);
            return;
        case CMD_VIEW_XY:
            SetView(hwnd, state, {0, 0, 0});
            return;
        case CMD_VIEW_ZY:
            SetView(hwnd, state, {0, 90, 0});
            return;
        case CMD_VIEW_XZ:
            SetView(hwnd, state, {90, 0, 0});
            return;
        case CMD_CAMERA:
            CameraCommand(hwnd);
            return;
        case CMD_DETACH_SCENE:
            // Both pointers are dropped together, so this editor keeps no address into the
            // detached scene, and commands that test the scene do nothing until another is
            // attached.
            state.scene = nullptr;
            SelectedObject() = nullptr;
            return;
        case CMD_ATTACH_SCENE:
            // The scene's address travels in lParam. Its records may bring marks along, so they
            // are cleared to match the empty selection.
            state.scene = reinterpret_cast<SCENE*>(lParam);
            ClearMarks(state.scene);
            SelectedObject() = nullptr;
            return;
        case CMD_REDRAW:
            Repaint(hwnd);
            return;
        case CMD_PARAMETER:
            ParameterCommand(hwnd);
            return;
        case CMD_TEXTURE:
            TextureCommand(hwnd);
            return;
        case CMD_UNDO:
            // Undo and redo return before ObjectCommand, so no new step is recorded for them here.
            UndoSceneStep(hwnd);
            return;
        case CMD_REDO:
            RedoSceneStep(hwnd);
            return;
    }
    ObjectCommand(hwnd, state, id);  // the "&Object" commands; other ids are ignored
}

// The cast to short keeps the sign: during a captured drag left of the window the low word may be
// 65531, which means -5.
int MouseX(LPARAM lParam) { return short(LOWORD(lParam)); }
int MouseY(LPARAM lParam) { return short(HIWORD(lParam)); }

}  // namespace

void PlaceStrip(HWND strip, RECT client) {
    const int h = StripHeight(strip);
    // With a client height of 300 and a strip of 40 the top edge is at 261, while the drawing area
    // covers rows 0 to 259.
    MoveWindow(strip, 0, client.bottom - h + 1, client.right, h, TRUE);
    InvalidateRgn(strip, 0, TRUE);
}

LRESULT EDITPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before the lookup, since the state block does not exist yet.
    if (message == WM_CREATE) return Create(hwnd);
    EDITSTATE* state = EditStateOf(hwnd);
    if (message == WM_DESTROY) {
        Destroy(hwnd, state);
        return 0;
    }
    // Windows sends some messages before WM_CREATE, when there is no block to work with.
    if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_SIZE:
            Resize(hwnd, *state);
            return 0;
        case WM_PAINT: {
            // The whole area is repainted, whatever the update region was.
            PAINTSTRUCT ps;
            // This pair only validates the update region, without which WM_PAINT would keep
            // coming; PaintEditor then draws without this clipped context.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            PaintEditor(hwnd, *state);
            return 0;
        }
        case WM_COMMAND:
            Command(hwnd, *state, wParam, lParam);
            return 0;
        case WM_LBUTTONDOWN:
            OnLeftButtonDown(hwnd, *state, MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_MOUSEMOVE:
            // The middle button moves the view; while the left one drags an object, it waits.
            if ((wParam & MK_MBUTTON) && !(wParam & MK_LBUTTON)) {
                OnViewDrag(hwnd, *state, wParam, MouseX(lParam), MouseY(lParam));
            } else {
                OnMouseMove(hwnd, *state, wParam, MouseX(lParam), MouseY(lParam));
            }
            return 0;
        case WM_MBUTTONDOWN:
            // Middle presses and releases are ignored while the left button is down, so an object
            // drag is not disturbed.
            if (!(wParam & MK_LBUTTON))
                OnMiddleButtonDown(hwnd, *state, MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_MBUTTONUP:
            if (!(wParam & MK_LBUTTON)) OnMiddleButtonUp(hwnd);
            return 0;
        case WM_MOUSEWHEEL:
            OnWheel(hwnd, *state, wParam, lParam);
            return 0;
        case WM_LBUTTONUP:
            OnLeftButtonUp(hwnd, *state);
            return 0;
        case WM_RBUTTONDOWN:
            OnRightButtonDown(hwnd, MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            // A double click arrives in place of the second press, so the first press has already
            // selected and marked the object. Windows sends it only to classes with CS_DBLCLKS.
            OnDoubleClick(hwnd, *state, MouseX(lParam), MouseY(lParam));
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
