// The demonstration program (see demo_program.h).

#include "platform/win16/demo/demo_program.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

HINSTANCE demoInstance;
// Shared by DrawBump and Paint, which select it into a memory context to copy from. A bitmap can
// be in only one device context at a time, so each of them selects it out again before it returns.
// DemoMain loads it before the window exists and deletes it after the message loop.
HBITMAP demoBitmap;

// Each menu list ends with an MF_END entry, as the tables hold no count of their own.
const MENUITEM_DATA FILE_ITEMS[] = {{0, DEMO_DIALOG, "&Dialog..."}, {0, DEMO_COLOUR, "&Colour..."},
                                    {0, DEMO_OPEN, "&Open..."},     {MF_SEPARATOR},
                                    {0, DEMO_EXIT, "E&xit"},        {MF_END}};
// Used twice: under the menu bar and as the pop-up of a right click. The tick on Grid matches the
// grid flag that WM_CREATE sets; afterwards Command keeps the two in step.
const MENUITEM_DATA VIEW_ITEMS[] = {
    {MF_CHECKED, DEMO_GRID, "&Grid"}, {MF_GRAYED, DEMO_FRAME, "&Frame"}, {MF_END}};
// The order matters: DemoProc fetches the View list by its position, 1. Draw sits directly on the
// bar and opens no list.
const MENUITEM_DATA MENU[] = {{MF_POPUP, 0, "&File", FILE_ITEMS},
                              {MF_POPUP, 0, "&View", VIEW_ITEMS},
                              {0, DEMO_DRAW, "&Draw"},
                              {MF_END}};

// The order matters: the mnemonic of a label moves the focus to the control after it, so "&Name"
// must stay just before the edit field and "&Shape" before the combo box. Positions and sizes are
// dialog units, which scale with the font. An id of -1 marks a control that the code does not
// address.
const DIALOGITEM_DATA ITEMS[] = {
    {"STATIC", -1, "&Name", 4, 6, 24, 8, SS_LEFT},
    {"EDIT", DEMO_NAME, "", 30, 4, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"STATIC", -1, "&Shape", 4, 22, 24, 8, SS_LEFT},
    {"COMBOBOX", DEMO_SHAPE, "", 30, 20, 60, 50, CBS_DROPDOWNLIST | WS_TABSTOP},
    {"BUTTON", -1, "Size", 4, 36, 86, 26, BS_GROUPBOX},
    {"BUTTON", DEMO_SMALL, "Small", 10, 47, 36, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {"BUTTON", DEMO_LARGE, "Large", 50, 47, 36, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", DEMO_PREVIEW, "", 96, 4, 60, 40, BS_GROUPBOX},
    {"BUTTON", DEMO_BUMP, "", 96, 48, 14, 14, BS_OWNERDRAW},
    {"BUTTON", DEMO_CANCEL, "&Cancel", 4, 68, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", DEMO_OK, "&OK", 106, 68, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DIALOG_DATA DIALOG = {20,
                            20,
                            160,
                            86,
                            WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                            "Demo dialog",
                            8,
                            "MS Sans Serif",
                            ITEMS,
                            int(std::size(ITEMS))};

const PIXEL_LEGEND LEGEND[] = {{'.', RGB(192, 192, 192)}, {'#', RGB(0, 0, 128)}};
// An arrow pointing left, ten rows of ten characters. The rows must agree with the 10 x 10 in
// ARROW and use only characters that LEGEND lists.
const char* const ARROW_ROWS[] = {
    "..........", "....#.....", "...##.....", "..########", ".#########",
    "..########", "...##.....", "....#.....", "..........", "..........",
};
const IMAGE_DATA ARROW = {10, 10, LEGEND, 2, ARROW_ROWS};

// WM_CREATE stores the pointer in the window's extra bytes. These start as zero, so messages that
// come earlier get null here and must not use the state.
DEMOSTATE* State(HWND hwnd) {
    return reinterpret_cast<DEMOSTATE*>(GetWindowLong(hwnd, DEMO_STATE_LONG));
}

// Draws on the box's own device context, so the coordinates count from the corner of the box, not
// of the dialog. The brush is selected out before it is deleted, because GDI objects must not be
// deleted while selected.
void DrawPreview(HWND dialog, COLORREF colour) {
    HWND box = GetDlgItem(dialog, DEMO_PREVIEW);
    HDC dc = GetDC(box);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 6, 12, 50, 30);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    ReleaseDC(box, dc);
}

// The owner-drawn button: the arrow bitmap, shifted while pressed, inside a two-tone frame.
void DrawBump(const DRAWITEMSTRUCT* item) {
    int o = (item->itemState & ODS_SELECTED) ? 2 : 1;
    HDC mem = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(mem, demoBitmap);
    BITMAP bm{};
    GetObject(demoBitmap, sizeof bm, &bm);
    BitBlt(item->hDC, o, o, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    bool pressed = (item->itemState & ODS_SELECTED) != 0;
    // White on the left and top with black on the right and bottom looks raised; swapping the pens
    // makes the button look sunken. Only this first SelectObject returns the original pen, so its
    // result is the one to keep.
    HGDIOBJ oldPen = SelectObject(item->hDC, GetStockObject(pressed ? BLACK_PEN : WHITE_PEN));
    RECT r = item->rcItem;
    // Each LineTo goes on from the end of the last, so the second pen starts at the top right
    // corner. The right and bottom of a RECT lie just outside it, hence the - 1.
    MoveTo(item->hDC, r.left, r.bottom - 1);
    LineTo(item->hDC, r.left, r.top);
    LineTo(item->hDC, r.right - 1, r.top);
    SelectObject(item->hDC, GetStockObject(pressed ? WHITE_PEN : BLACK_PEN));
    LineTo(item->hDC, r.right - 1, r.bottom - 1);
    LineTo(item->hDC, r.left, r.bottom - 1);
    SelectObject(item->hDC, oldPen);
}

BOOL DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer arrives with WM_INITDIALOG alone, so it is kept here for the later messages.
    // Dialogs open at the same time would share it.
    static DEMOSTATE* state;
    switch (message) {
        case WM_INITDIALOG: {
            state = reinterpret_cast<DEMOSTATE*>(lParam);
            SetDlgItemText(dialog, DEMO_NAME, state->name);
            const char* shapes[] = {"Square", "Triangle", "Pixels"};
            // Each entry carries its shape code as item data: 10 Square, 11 Triangle, 12 Pixels.
            // The list is not sorted, so code minus 10 is also the position, and shape 11 selects
            // entry 1.
            for (int i = 0; i < 3; ++i) {
                SendDlgItemMessage(dialog, DEMO_SHAPE, CB_ADDSTRING, 0,
                                   reinterpret_cast<LPARAM>(shapes[i]));
                SendDlgItemMessage(dialog, DEMO_SHAPE, CB_SETITEMDATA, i, 10 + i);
            }
            SendDlgItemMessage(dialog, DEMO_SHAPE, CB_SETCURSEL, state->shape - 10, 0);
            CheckRadioButton(dialog, DEMO_SMALL, DEMO_LARGE,
                             state->large ? DEMO_LARGE : DEMO_SMALL);
            return TRUE;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // This pair marks the dialog as painted; without it WM_PAINT would keep coming. The
            // preview is drawn afterwards through a context of its own.
            BeginPaint(dialog, &ps);
            EndPaint(dialog, &ps);
            DrawPreview(dialog, state->colour);
            return TRUE;
        }
        // The sizes are constants and state is not touched, so this also works before
        // WM_INITDIALOG has set it.
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            item->CtlType = ODT_BUTTON;
            item->CtlID = wParam;
            item->itemWidth = 14;
            item->itemHeight = 14;
            return TRUE;
        }
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            DrawBump(item);
            // A release also comes as ODA_SELECT, but without ODS_SELECTED, so only a press starts
            // the loop. The messages must be dispatched inside it, since the release arrives as
            // one of them. They may also close the dialog, so IsWindow is asked before the button.
            if (item->itemAction == ODA_SELECT && (item->itemState & ODS_SELECTED)) {
                // Repeats while the button is held, dispatching everything between passes.
                do {
                    ++state->bumps;
                    MSG msg;
                    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                        TranslateMessage(&msg);
                        DispatchMessage(&msg);
                    }
                } while (IsWindow(dialog) &&
                         (SendDlgItemMessage(dialog, DEMO_BUMP, BM_GETSTATE, 0, 0) & 0x0004));
            }
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == DEMO_OK || wParam == DEMO_CANCEL) {
                // The value given here becomes the result of DialogBoxParam, which Command stores
                // in dialogResult.
                EndDialog(dialog, wParam == DEMO_OK ? 1 : 0);
            } else if (wParam == DEMO_SMALL || wParam == DEMO_LARGE) {
                // Asking one button is enough, as automatic radio buttons exclude each other.
                state->large = IsDlgButtonChecked(dialog, DEMO_LARGE);
            } else if (wParam == DEMO_NAME && HIWORD(lParam) == EN_KILLFOCUS) {
                GetDlgItemText(dialog, DEMO_NAME, state->name, sizeof state->name);
            } else if (wParam == DEMO_SHAPE && HIWORD(lParam) == CBN_KILLFOCUS) {
                LRESULT i = SendDlgItemMessage(dialog, DEMO_SHAPE, CB_GETCURSEL, 0, 0);
                // CB_ERR means that no entry is selected; the old shape then stays.
                if (i != CB_ERR)
                    state->shape = SendDlgItemMessage(dialog, DEMO_SHAPE, CB_GETITEMDATA, i, 0);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

// Paints from back to front: background, grid, shapes, copied pictures, text. The objects created
// here are deleted here, each after it has been selected out; stock objects are not deleted.
void Paint(HWND hwnd, DEMOSTATE* s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // Background through a region, then everything else relative to an origin at (10, 10).
    HRGN all = CreateRectRgn(0, 0, client.right, client.bottom);
    HBRUSH back = CreateSolidBrush(RGB(230, 230, 230));
    FillRgn(dc, all, back);
    DeleteObject(all);
    DeleteObject(back);
    // The old origin comes back packed in one DWORD, x in the low word and y in the high word, and
    // is unpacked again at the end.
    DWORD oldOrigin = SetViewportOrg(dc, 10, 10);
    HPEN grid = CreatePen(PS_SOLID, 1, RGB(50, 50, 50));
    HGDIOBJ oldPen = SelectObject(dc, grid);
    if (s->grid)
        for (int x = 0; x <= 200; x += 25) {
            MoveTo(dc, x, 0);
            LineTo(dc, x, 100);
        }
    HBRUSH fill = CreateSolidBrush(s->colour);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    Rectangle(dc, 5, 5, 45, 35);
    // This returns the fill brush, not the original one, which oldBrush still holds for the end.
    SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
    const POINT triangle[] = {{60, 35}, {80, 5}, {100, 35}};
    Polygon(dc, triangle, 3);
    // The step of 2 leaves gaps: ten red dots from x = 110 to x = 128.
    for (int i = 0; i < 20; i += 2) SetPixel(dc, 110 + i, 20, RGB(255, 0, 0));
    // An off-screen picture, copied in.
    HDC mem = CreateCompatibleDC(dc);
    // Made from dc, not mem: a new memory context holds a monochrome bitmap, and a bitmap
    // compatible with it would be monochrome too.
    HBITMAP picture = CreateCompatibleBitmap(dc, 20, 20);
    HGDIOBJ oldBitmap = SelectObject(mem, picture);
    HRGN square = CreateRectRgn(0, 0, 20, 20);
    FillRgn(mem, square, GetStockObject(BLACK_BRUSH));
    DeleteObject(square);
    SelectObject(mem, GetStockObject(WHITE_PEN));
    MoveTo(mem, 0, 10);
    // LineTo leaves out its end point, so 20 is needed to reach the last pixel at 19.
    LineTo(mem, 20, 10);
    BitBlt(dc, 140, 5, 20, 20, mem, 0, 0, SRCCOPY);
    // Takes picture out of mem, and the select after the copy takes demoBitmap out in turn, so
    // picture can be deleted and demoBitmap used elsewhere.
    SelectObject(mem, demoBitmap);
    BitBlt(dc, 170, 5, 10, 10, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
    DeleteObject(picture);
    char text[128];
    std::snprintf(text, sizeof text, "%s: %d clicks", s->name, s->clicks);
    TextOut(dc, 5, 45, text, static_cast<int>(std::strlen(text)));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(fill);
    DeleteObject(grid);
    SetViewportOrg(dc, LOWORD(oldOrigin), HIWORD(oldOrigin));
    EndPaint(hwnd, &ps);
}

// Runs one menu choice and then repaints the window. An id without a case, such as DEMO_DRAW, does
// nothing but repaint.
void Command(HWND hwnd, DEMOSTATE* s, WPARAM id) {
    switch (id) {
        case DEMO_DIALOG: {
            FARPROC proc =
                MakeProcInstance(reinterpret_cast<FARPROC>(DemoDialogProc), demoInstance);
            s->dialogResult =
                DialogBoxParam(demoInstance, MAKEINTRESOURCE(DEMO_TEMPLATE), hwnd,
                               reinterpret_cast<DLGPROC>(proc), reinterpret_cast<LPARAM>(s));
            // Freed only now: DialogBoxParam returns when the dialog has closed, and until then
            // the dialog calls through proc.
            FreeProcInstance(proc);
            break;
        }
        case DEMO_COLOUR: {
            // Static, so the custom colours a user mixes are still there the next time the dialog
            // opens.
            static COLORREF custom[16];
            CHOOSECOLOR cc{};
            cc.lStructSize = sizeof cc;
            cc.rgbResult = s->colour;
            cc.lpCustColors = custom;
            cc.Flags = CC_FULLOPEN | CC_RGBINIT;
            if (ChooseColor(&cc)) s->colour = cc.rgbResult;
            break;
        }
        case DEMO_OPEN: {
            char title[256] = "";
            OPENFILENAME ofn{};
            ofn.lStructSize = sizeof ofn;
            // Pairs of label and pattern, each ended by a zero byte. The literal's own closing
            // zero makes the double zero that ends the list.
            ofn.lpstrFilter = "Scenes (*.sc )\0*.sc\0All files (*.*)\0*.*\0";
            ofn.nFilterIndex = 1;
            // Read as well as written: the dialog starts from the file chosen last time.
            ofn.lpstrFile = s->file;
            ofn.nMaxFile = sizeof s->file;
            ofn.lpstrFileTitle = title;
            ofn.nMaxFileTitle = sizeof title;
            ofn.lpstrTitle = "Load Scene";
            ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
            if (GetOpenFileName(&ofn)) SetWindowText(hwnd, title);
            break;
        }
        case DEMO_GRID:
            s->grid = !s->grid;
            CheckMenuItem(GetMenu(hwnd), DEMO_GRID,
                          MF_BYCOMMAND | (s->grid ? MF_CHECKED : MF_UNCHECKED));
            break;
        case DEMO_EXIT:
            DestroyWindow(hwnd);
            // DestroyWindow has already run WM_DESTROY, which frees s, so the repaint below must
            // not be reached.
            return;
        default:
            break;
    }
    // FALSE skips erasing, since Paint fills the whole client area itself.
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DEMOSTATE* s = State(hwnd);
    switch (message) {
        case WM_CREATE: {
            HGLOBAL mem =
                GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(DEMOSTATE));
            s = static_cast<DEMOSTATE*>(GlobalLock(mem));
            // The lock gives null when the allocation failed; returning -1 makes CreateWindow
            // fail, and DemoMain then ends.
            if (!s) return -1;
            // Both are kept: the messages work through the pointer, while WM_DESTROY needs the
            // handle to unlock and free the memory.
            SetWindowWord(hwnd, DEMO_HANDLE_WORD, mem);
            SetWindowLong(hwnd, DEMO_STATE_LONG, reinterpret_cast<LONG>(s));
            // Only the values that differ from zero are set, as GMEM_ZEROINIT has cleared the
            // rest.
            s->grid = TRUE;
            s->colour = RGB(0, 160, 0);
            s->shape = 10;
            std::strcpy(s->name, "Demo");
            return 0;
        }
        case WM_DESTROY: {
            HGLOBAL mem = GetWindowWord(hwnd, DEMO_HANDLE_WORD);
            GlobalUnlock(mem);
            GlobalFree(mem);
            PostQuitMessage(0);
            return 0;
        }
        case WM_PAINT:
            Paint(hwnd, s);
            return 0;
        case WM_COMMAND:
            // The high word of lParam is a notification code for controls and zero for menu
            // choices, which are what Command handles.
            if (HIWORD(lParam) == 0) Command(hwnd, s, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            ++s->clicks;
            // The casts to short keep the sign: a word of 0xFFFF becomes -1, not 65535.
            s->lastClick =
                POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_RBUTTONDOWN: {
            POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            // The message gives client coordinates, but TrackPopupMenu expects screen coordinates.
            ClientToScreen(hwnd, &p);
            TrackPopupMenu(GetSubMenu(GetMenu(hwnd), 1), TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd,
                           nullptr);
            return 0;
        }
        case WM_SYSCOLORCHANGE:
            Ctl3dColorChange();
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int PASCAL DemoMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    demoInstance = instance;
    // The resources must be registered before LoadIcon, LoadBitmap and the window look them up by
    // name.
    RegisterMenuResource("DemoMenu", MENU);
    RegisterDialogResource(DEMO_TEMPLATE, &DIALOG);
    RegisterBitmapResource("DEMO_ARROW", &ARROW);
    RegisterIconResource("DEMO_ICON", &ARROW);
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_BYTEALIGNCLIENT;
    wc.lpfnWndProc = DemoProc;
    // Reserves the extra bytes in which WM_CREATE keeps the handle and the state pointer.
    wc.cbWndExtra = DEMO_EXTRA_BYTES;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, "DEMO_ICON");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = "DemoMenu";
    wc.lpszClassName = "DemoClass";
    if (!RegisterClass(&wc)) {
        MessageBox(0, "Could not register DemoClass.", "ERROR",
                   MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
        return 0;
    }
    demoBitmap = LoadBitmap(instance, "DEMO_ARROW");
    HWND hwnd = CreateWindow("DemoClass", "Demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 30, 30,
                             320, 220, 0, 0, instance, nullptr);
    if (!hwnd) return 0;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    // "dialog" on the command line opens the dialog at once, for a look at every control.
    if (commandLine && std::strstr(commandLine, "dialog"))
        PostMessage(hwnd, WM_COMMAND, DEMO_DIALOG, 0);
    MSG msg;
    // GetMessage returns zero for WM_QUIT, which WM_DESTROY posts; its wParam, 0 here, becomes the
    // exit code.
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    DeleteObject(demoBitmap);
    UnregisterClass("DemoClass", instance);
    Ctl3dUnregister(instance);
    return static_cast<int>(msg.wParam);
}
