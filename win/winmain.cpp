#include "win/winmain.h"

#include <cstdio>

#include "core/engine/noise.h"
#include "win/accelerators.h"
#include "win/error_box.h"
#include "win/main_proc.h"
#include "win/obj_hierarchy.h"
#include "win/resources/resources.h"
#include "win/state_block.h"
#include "win/window_walk.h"
#include "win/workbench.h"

namespace {

constexpr UINT STATE_CLASS_STYLE = CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW;

// The project window StartWorkbench opened, for EndWorkbench.
HWND& ProjectWindow() {
    static HWND hwnd = 0;
    return hwnd;
}

void CreatePensAndBrushes(WorkbenchResources& wb) {
    wb.hbrEditor = CreateSolidBrush(RGB(130, 130, 130));
    wb.hbrStrip = CreateSolidBrush(RGB(170, 170, 170));
    wb.hpenGrid = CreatePen(PS_SOLID, 1, RGB(50, 50, 50));
    wb.hpenObject = CreatePen(PS_SOLID, 1, RGB(100, 100, 100));
    wb.hpenMarked = CreatePen(PS_SOLID, 1, RGB(180, 180, 180));
    wb.hpenWhite = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    wb.hpenLight = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    wb.hpenOperand = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    wb.hpenAndOperand = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
}

struct ClassEntry {
    const char* name;
    UINT style;
    int extraBytes;
    const char* icon;  // null: none
    LPCSTR cursor;
    const char* menu;  // null: none
    const char* failure;
};

// Registered in this order; the procedures and backgrounds are filled in by RegisterClasses.
const ClassEntry CLASSES[] = {
    {"MainClass", STATE_CLASS_STYLE, STATE_EXTRA_BYTES, "LUMO_ICON", IDC_ARROW, "MainMenuClass",
     "Could not register MainClass."},
    {"EditClass", STATE_CLASS_STYLE | CS_DBLCLKS, STATE_EXTRA_BYTES, "LUMO_EDIT_ICON", IDC_CROSS,
     "EditMenuClass", "Could not register EditClass."},
    {"TraceClass", STATE_CLASS_STYLE, STATE_EXTRA_BYTES, "LUMO_TRACE_ICON", IDC_ARROW,
     "TraceMenuClass", "Could not register TraceClass."},
    {"ObjHierarchyClass", 0, 0, nullptr, IDC_ARROW, nullptr,
     "Could not register ObjHierarchyClass."},
};
constexpr int CLASS_COUNT = 4;

// Registers the four classes; on a failure shows its message, unregisters the classes it had
// registered before it and returns false. The class that failed is left alone: whoever holds
// that name keeps it.
bool RegisterClasses(HINSTANCE hInst, const WorkbenchProcs& procs) {
    const WNDPROC windowProcs[CLASS_COUNT] = {
        MAINPROC, procs.editProc ? procs.editProc : DefWindowProc,
        procs.traceProc ? procs.traceProc : DefWindowProc, OBJHIERARCHYPROC};
    const HBRUSH backgrounds[CLASS_COUNT] = {GetStockObject(WHITE_BRUSH), Workbench().hbrEditor,
                                             GetStockObject(BLACK_BRUSH),
                                             GetStockObject(GRAY_BRUSH)};
    for (int i = 0; i < CLASS_COUNT; ++i) {
        const ClassEntry& c = CLASSES[i];
        WNDCLASS wc = {};
        wc.style = c.style;
        wc.lpfnWndProc = windowProcs[i];
        wc.cbClsExtra = 0;
        wc.cbWndExtra = c.extraBytes;
        wc.hInstance = hInst;
        wc.hIcon = c.icon ? LoadIcon(hInst, c.icon) : 0;
        wc.hCursor = LoadCursor(0, c.cursor);
        wc.hbrBackground = backgrounds[i];
        wc.lpszMenuName = c.menu;
        wc.lpszClassName = c.name;
        if (!RegisterClass(&wc)) {
            ShowErrorBox(c.failure);
            for (int j = i - 1; j >= 0; --j) UnregisterClass(CLASSES[j].name, hInst);
            return false;
        }
    }
    return true;
}

template <class Proc>
DLGPROC Instance(Proc proc, HINSTANCE hInst) {
    if (!proc) return nullptr;
    return reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(proc), hInst));
}

bool MakeDialogInstances(HINSTANCE hInst, const WorkbenchProcs& procs) {
    WorkbenchResources& wb = Workbench();
    wb.renderToFile = procs.renderToFile;
    struct Step {
        DLGPROC proc;
        DLGPROC* instance;
        const char* failure;
    };
    const Step steps[] = {
        {procs.objectParamProc, &wb.lpfnObjectParamProc,
         "Could not instatiate ObjectParamProcInstance."},
        {procs.textureParamProc, &wb.lpfnTextureParamProc,
         "Could not instatiate TextureParamProcInstance."},
        {procs.noiseParamProc, &wb.lpfnNoiseParamProc,
         "Could not instantiate NoiseParamProcInstance."},
        {procs.colorParamProc, &wb.lpfnColorParamProc,
         "Could not instantiate ColorParamProcInstance."},
    };
    for (const Step& step : steps) {
        *step.instance = Instance(step.proc, hInst);
        if (!*step.instance) {
            ShowErrorBox(step.failure);
            return false;
        }
    }
    // The camera dialog comes after the four and only with a procedure.
    if (!procs.cameraParamProc) return true;
    wb.lpfnCameraParamProc = Instance(procs.cameraParamProc, hInst);
    if (!wb.lpfnCameraParamProc) ShowErrorBox("Could not instantiate CameraParamProcInstance.");
    return wb.lpfnCameraParamProc != nullptr;
}

void LoadStripBitmaps(HINSTANCE hInst) {
    WorkbenchResources& wb = Workbench();
    for (int i = 0; i < STRIP_BITMAP_COUNT; ++i) {
        wb.bitmaps[i] = LoadBitmap(hInst, STRIP_BITMAP_NAMES[i]);
    }
}

// The lattice block is a global-memory block of its own; the engine reads it through
// SetLatticeBlock. When it cannot be had the engine's own table serves (same content).
void AcquireLattice() {
    WorkbenchResources& wb = Workbench();
    wb.hLattice = GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE | GMEM_ZEROINIT, LATTICE_SIZE);
    auto* block = wb.hLattice ? static_cast<std::uint8_t*>(GlobalLock(wb.hLattice)) : nullptr;
    if (block) {
        SetLatticeBlock(block);
    } else if (wb.hLattice) {
        GlobalFree(wb.hLattice);
        wb.hLattice = 0;
    }
    FillLattice();
}

void ReleaseLattice() {
    WorkbenchResources& wb = Workbench();
    if (!wb.hLattice) return;
    SetLatticeBlock(nullptr);
    GlobalUnlock(wb.hLattice);
    GlobalFree(wb.hLattice);
    wb.hLattice = 0;
}

// Unregisters the classes: the others only when MainClass went, as another instance may still
// use them.
void UnregisterClasses(HINSTANCE hInst) {
    if (UnregisterClass("MainClass", hInst)) {
        UnregisterClass("EditClass", hInst);
        UnregisterClass("TraceClass", hInst);
        UnregisterClass("ObjHierarchyClass", hInst);
    }
}

// Frees the procedure instances and deletes the pens, brushes and bitmaps.
void ReleaseSharedResources() {
    WorkbenchResources& wb = Workbench();
    if (wb.hAcceleratorFilter) UnhookWindowsHookEx(wb.hAcceleratorFilter);
    for (DLGPROC proc : {wb.lpfnObjectParamProc, wb.lpfnTextureParamProc, wb.lpfnNoiseParamProc,
                         wb.lpfnColorParamProc, wb.lpfnCameraParamProc}) {
        if (proc) FreeProcInstance(reinterpret_cast<FARPROC>(proc));
    }
    for (HGDIOBJ object : {wb.hbrEditor, wb.hbrStrip, wb.hpenGrid, wb.hpenObject, wb.hpenMarked,
                           wb.hpenWhite, wb.hpenLight, wb.hpenOperand, wb.hpenAndOperand}) {
        if (object) DeleteObject(object);
    }
    for (HBITMAP bitmap : wb.bitmaps) {
        if (bitmap) DeleteObject(bitmap);
    }
    wb = WorkbenchResources{};
}

// Removes whatever the destroyed project window left in the queue, WM_QUIT included, so a
// later start in the same process begins with an empty queue.
void DrainQueue() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace

HWND StartWorkbench(HINSTANCE hInstance, const WorkbenchProcs& procs) {
    // The running workbench holds the classes and the shared resources: a second start fails
    // as its MainClass registration would, before it replaces anything of the first.
    if (ProjectWindow()) {
        ShowErrorBox("Could not register MainClass.");
        return 0;
    }
    WorkbenchResources& wb = Workbench();
    wb.hInst = hInstance;
    CreatePensAndBrushes(wb);

    Ctl3dRegister(hInstance);
    Ctl3dAutoSubclass(hInstance);

    InstallWorkbenchResources();
    // Each process is one instance of the program: there is never a previous instance whose
    // classes could be reused.
    if (!RegisterClasses(hInstance, procs)) {
        ReleaseSharedResources();
        Ctl3dUnregister(hInstance);
        return 0;
    }
    if (!MakeDialogInstances(hInstance, procs)) {
        UnregisterClasses(hInstance);
        ReleaseSharedResources();
        Ctl3dUnregister(hInstance);
        return 0;
    }
    LoadStripBitmaps(hInstance);
    wb.hAccelEditor = LoadAccelerators(hInstance, "EditAccelerators");
    wb.hAcceleratorFilter = SetWindowsHookEx(WH_MSGFILTER, AcceleratorFilter, hInstance, 0);

    HWND hwnd = CreateWindow("MainClass", "",
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                 WS_MAXIMIZEBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             0, 0, 400, 100, 0, 0, hInstance, nullptr);
    if (!hwnd) {
        ShowErrorBox("Could not open MainWindow.");
        UnregisterClasses(hInstance);
        ReleaseSharedResources();
        Ctl3dUnregister(hInstance);
        return 0;
    }
    char title[32];
    std::snprintf(title, sizeof title, "Lumo[%d]", CountClassWindows("MainClass"));
    SetWindowText(hwnd, title);
    ShowWindow(hwnd, SW_SHOWNORMAL);

    AcquireLattice();
    ProjectWindow() = hwnd;
    return hwnd;
}

void EndWorkbench() {
    HWND& hwnd = ProjectWindow();
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    hwnd = 0;
    DrainQueue();
    HINSTANCE hInst = Workbench().hInst;
    ReleaseLattice();
    UnregisterClasses(hInst);
    ReleaseSharedResources();
    Ctl3dUnregister(hInst);
}

int WINMAIN(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/, int /*nCmdShow*/,
            const WorkbenchProcs& procs) {
    if (!StartWorkbench(hInstance, procs)) return 0;
    MSG msg = {};
    while (GetMessage(&msg, 0, 0, 0)) DispatchWorkbenchMessage(&msg);
    EndWorkbench();
    return msg.wParam;
}
