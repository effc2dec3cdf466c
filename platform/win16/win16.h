#pragma once

// The Win16-style platform layer: windows, messages, dialogs and controls, menus, message
// boxes, drawing, global memory, the common file and colour dialogs and the 3-D control
// registration, offered under their classic names and with their classic behaviour.
//
// Handles are 16-bit integers (a table index plus a generation count), so a handle kept
// after its object was destroyed never reaches a later object. All handle kinds share one
// integer type, so handles convert freely, as window code of this style expects.
//
// Every window procedure runs from the layer's message loop (GetMessage/PeekMessage with
// DispatchMessage) or from SendMessage, never from inside the toolkit's own event handling,
// so a procedure may run a nested loop at any moment.
//
// The program's resources (menus, dialogs, bitmaps, icons) are plain C++ data registered
// before the first window is created; see "Resources" at the end of this file.

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Calling-convention and pointer-size words: they carry no meaning on this platform.
#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT

// ---------------------------------------------------------------------------------------------
// Basic types.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef long LONG;  // Wide enough for a pointer: window longs hold locked block pointers.
typedef WORD WPARAM;
typedef long LPARAM;
typedef long LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef int* LPINT;
typedef COLORREF* LPCOLORREF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

// Handles.
typedef WORD HANDLE;
typedef HANDLE HWND;
typedef HANDLE HMENU;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HBITMAP;
typedef HANDLE HRGN;
typedef HANDLE HFONT;
typedef HANDLE HGLOBAL;
typedef HANDLE HINSTANCE;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HACCEL;
typedef HANDLE HHOOK;
typedef HANDLE HTASK;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
// A procedure of any signature; casts to and from it are exact, as MakeProcInstance needs.
typedef void (*FARPROC)();
// A hook procedure (SetWindowsHookEx).
typedef LRESULT (*HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------
// Value helpers.
#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKELONG(low, high) ((LONG)(((WORD)(low)) | (((DWORD)((WORD)(high))) << 16)))
#define MAKELPARAM(low, high) ((LPARAM)MAKELONG(low, high))
#define MAKEINTRESOURCE(i) ((LPSTR)(std::uintptr_t)((WORD)(i)))
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
    int x;
    int y;
};
typedef POINT* LPPOINT;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASS* LPWNDCLASS;

// Sent with WM_DRAWITEM to the owner of an owner-drawn button.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// Sent with WM_MEASUREITEM to the owner of an owner-drawn control.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    DWORD itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

// Filled by GetObject for a bitmap.
struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};
typedef BITMAP* LPBITMAP;

// GetOpenFileName / GetSaveFileName. lpstrFilter holds pairs of NUL-terminated strings
// (description, pattern) ended by an empty string: "Scenes (*.sc )\0*.sc\0All files (*.*)\0*.*\0".
// nFilterIndex counts from 1. On success lpstrFile holds the full path (UTF-8) and
// lpstrFileTitle the name without its folder.
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    UINT nFileOffset;
    UINT nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAME* LPOPENFILENAME;

// ChooseColor. lpCustColors points at sixteen colours that the caller keeps; the dialog
// reads them and writes back what the user changed.
struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef CHOOSECOLOR* LPCHOOSECOLOR;

// ---------------------------------------------------------------------------------------------
// Messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106  // A letter typed with Alt: a dialog's mnemonic (wParam: the letter).
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
// The mouse wheel turned over a window that has no scroll bar to scroll: wParam is the turn, a
// signed 16-bit multiple of WHEEL_DELTA (positive: away from the user; the keys held are
// GetKeyState's); lParam is the pointer's place in screen coordinates.
#define WM_MOUSEWHEEL 0x020A
#define WHEEL_DELTA 120
#define WM_USER 0x0400

// WM_SIZE wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Key state in wParam of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// PeekMessage.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Virtual keys (wParam of WM_KEYDOWN / WM_KEYUP).
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_F1 0x70

// ---------------------------------------------------------------------------------------------
// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

// CreateWindow position and size meaning "let the layer choose".
#define CW_USEDEFAULT ((int)0x8000)

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

// Dialog styles (DIALOG_DATA::style).
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// Button styles, messages, notifications and states.
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BN_CLICKED 0
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Edit styles, messages and notifications.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_LIMITTEXT 0x00C5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

// Combo box styles, messages, notifications and results.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4

// Static styles.
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L

// Owner-draw values of DRAWITEMSTRUCT and MEASUREITEMSTRUCT.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

// Dialog results and message box answers.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Message box styles.
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

// Menu flags (CheckMenuItem, EnableMenuItem, GetMenuState, templates).
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_END 0x0080
#define MF_SEPARATOR 0x0800

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008

// ShowWindow.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// Scroll bars (SetScrollRange and friends; WM_VSCROLL wParam).
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

// GetWindowLong offsets of the window's own values (the class's extra bytes start at 0).
#define GWL_STYLE (-16)

// Accelerator flags (ACCEL::fVirt).
#define FVIRTKEY 0x01  // key is a virtual key (WM_KEYDOWN); otherwise a character (WM_CHAR)
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
#define ACCEL_END 0x80  // marks the last entry of an accelerator table resource

// Hooks: the message filter hook and the loops that call it.
#define WH_MSGFILTER (-1)
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2

// Stock cursors and icons (LoadCursor / LoadIcon with a null instance).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// Global memory flags.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Drawing: pens, stock objects, raster operation, background modes.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define SRCCOPY 0x00CC0020L
#define TRANSPARENT 1
#define OPAQUE 2

// Common file dialog flags.
#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_NOVALIDATE 0x00000100L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L
#define OFN_CREATEPROMPT 0x00002000L

// Colour dialog flags.
#define CC_RGBINIT 0x00000001L
#define CC_FULLOPEN 0x00000002L
#define CC_PREVENTFULLOPEN 0x00000004L

// ---------------------------------------------------------------------------------------------
// Program entry. The executable's main() calls Win16Main, which starts the layer, runs
// winMain(instance, 0, command line, SW_SHOWNORMAL) and tears the layer down; its result is
// winMain's result.
int Win16Main(int argc, char** argv, int (*winMain)(HINSTANCE, HINSTANCE, LPSTR, int));

// ---------------------------------------------------------------------------------------------
// Window classes and windows.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);  // Owned and child windows are destroyed first.
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int show);
BOOL IsWindowVisible(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
void GetClientRect(HWND hwnd, LPRECT rect);
void GetWindowRect(HWND hwnd, LPRECT rect);  // Screen coordinates, frame included.
void ClientToScreen(HWND hwnd, LPPOINT point);
void ScreenToClient(HWND hwnd, LPPOINT point);
HWND GetParent(HWND hwnd);  // The parent of a child window, the owner of a pop-up.
HWND GetDesktopWindow();
HWND FindWindow(LPCSTR className, LPCSTR title);  // Either may be null (matches any).
HWND GetWindow(HWND hwnd, UINT relation);
int GetClassName(HWND hwnd, LPSTR buffer, int size);
WORD GetWindowWord(HWND hwnd, int offset);
WORD SetWindowWord(HWND hwnd, int offset, WORD value);
LONG GetWindowLong(HWND hwnd, int offset);
LONG SetWindowLong(HWND hwnd, int offset, LONG value);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
void ClipCursor(LPCRECT rect);                        // Screen rectangle; null frees the cursor.
HWND ChildWindowFromPoint(HWND parent, POINT point);  // Client point; parent when no child.
BOOL EnableWindow(HWND hwnd, BOOL enable);            // Returns whether it was disabled before.
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);

// ---------------------------------------------------------------------------------------------
// Messages and painting.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);  // FALSE on WM_QUIT.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);  // Null rect: the whole client.
void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);    // Null region: the whole client.
void ValidateRect(HWND hwnd, LPCRECT rect);
void UpdateWindow(HWND hwnd);  // Sends WM_PAINT now when the window has an invalid area.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// The state of a key as of the last key message taken from the queue: negative (high bit
// set) while it is down. The modifier keys (VK_SHIFT, VK_CONTROL) are told by key messages of
// their own, which the layer queues before any key pressed with a different set of modifiers
// held, so the state a program reads for a key message is the state it was typed in.
int GetKeyState(int vk);

// ---------------------------------------------------------------------------------------------
// Keyboard accelerators. An entry maps a key with its modifiers to a command: a virtual key
// (FVIRTKEY) matches WM_KEYDOWN with exactly the FSHIFT, FCONTROL and FALT modifiers held
// (GetKeyState); a character matches WM_CHAR. The layer never queues key messages with Alt
// held, so FALT entries never match.
struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};
// The table of a resource (RegisterAcceleratorResource); the same handle for every load.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);  // Tables of CreateAcceleratorTable only.
// When msg is a key message that matches an entry, sends WM_COMMAND (cmd, MAKELONG(0, 1)) to
// hwnd and returns nonzero: the message is then neither translated nor dispatched. A matching
// key is taken but no command is sent while hwnd is disabled, while a window has captured the
// mouse, or when hwnd's menu shows the command grayed or disabled. Zero for every other
// message.
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);

// Hooks. WH_MSGFILTER only: the loop of a modal dialog box offers every message it takes to
// the hook with CallMsgFilter(msg, MSGF_DIALOGBOX) before it handles it, and skips the message
// when the hook returns nonzero. A hook procedure receives (code, 0, msg as LPARAM) and passes
// a message on with CallNextHookEx. The hook installed last is called first.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE instance, HTASK task);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL CallMsgFilter(LPMSG msg, int code);

// ---------------------------------------------------------------------------------------------
// Menus.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU GetMenu(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
BOOL CheckMenuItem(HMENU menu, UINT item, UINT flags);   // Returns the previous check state.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);  // Returns the previous enable state.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);    // MF_CHECKED | MF_GRAYED bits, or -1.
void DrawMenuBar(HWND hwnd);
BOOL DestroyMenu(HMENU menu);
// Shows the popup at a screen point; the chosen item arrives afterwards as a queued
// WM_COMMAND (id, 0) to owner.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);

// ---------------------------------------------------------------------------------------------
// Dialogs and controls.
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM param);
// Ends a modal dialog with the result; a modeless one is hidden and destroyed with its parent.
void EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// The vertical scroll bar of a window created with WS_VSCROLL (SB_VERT; other bars are not
// offered). It lies along the right edge, outside the client area, and stays there: a range
// whose minimum equals its maximum disables it. Using it posts WM_VSCROLL to the window with the
// code in wParam (SB_LINEUP .. SB_BOTTOM; SB_THUMBTRACK while the thumb is dragged or the mouse
// wheel turns over the window, with the position as the whole of lParam, so that ranges beyond
// 16 bits reach every position; SB_THUMBPOSITION and SB_ENDSCROLL when the thumb is let go;
// arrows and pages carry the current position, SB_ENDSCROLL 0). The position moves
// only when the program sets it (SetScrollPos), except the thumb's while it is dragged.
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);  // Clamped; returns the old one.
int GetScrollPos(HWND hwnd, int bar);

// Timers: every `elapse` milliseconds the window gets WM_TIMER with the id in wParam, one at a
// time (none is posted while the last one is still queued). SetTimer again with the same id
// sets a new interval; the timer ends with KillTimer or with its window. The procedure is not
// offered (pass null).
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// Message box with no owner or an owner; the program keeps dispatching while it is open, but
// no other window takes input.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// ---------------------------------------------------------------------------------------------
// Drawing. Every window and control has an off-screen surface; device contexts draw into it
// and the screen shows it. Lines exclude their end point; rectangles exclude their right and
// bottom edge.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HDC CreateCompatibleDC(HDC dc);  // dc may be null (the screen).
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // Returns the previously selected object.
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, LPVOID buffer);  // BITMAP for bitmaps; bytes written.
HGDIOBJ GetStockObject(int index);
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
int FillRect(HDC dc, LPCRECT rect, HBRUSH brush);
DWORD MoveTo(HDC dc, int x, int y);  // Returns the old position: x low word, y high word.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
BOOL LineTo(HDC dc, int x, int y);
// Lines through the points in order, each leaving out its end point as LineTo does; the
// current position is neither used nor moved. Fewer than two points draw nothing.
BOOL Polyline(HDC dc, const POINT* points, int count);
// `polylines` such runs in one call: counts[i] points each, taken one after another from
// points (a run of fewer than two draws nothing); the pixels of MoveTo to the first point of
// each run and LineTo to each further one, without moving the current position.
BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);  // 0xFFFFFFFF outside the surface.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
DWORD SetViewportOrg(HDC dc, int x, int y);  // Returns the old origin: x low, y high.
DWORD GetViewportOrg(HDC dc);

// ---------------------------------------------------------------------------------------------
// Global memory and procedure instances.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);  // Null on success.
DWORD GlobalSize(HGLOBAL mem);
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);  // Returns proc itself.
void FreeProcInstance(FARPROC proc);

// ---------------------------------------------------------------------------------------------
// Common dialogs (file names are UTF-8 and may contain spaces).
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
BOOL ChooseColor(LPCHOOSECOLOR cc);

// ---------------------------------------------------------------------------------------------
// 3-D controls: the look comes from the toolkit's style, so these only record the calls.
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dColorChange();
BOOL Ctl3dUnregister(HINSTANCE instance);

// =============================================================================================
// Resources: plain data, registered by the program before it creates its first window.
// Names are strings ("EditMenuClass") or numbers (MAKEINTRESOURCE(700)); the layer keeps the
// pointers, so the data must live as long as the program (static const arrays).

// A menu is an array of items ended by an entry whose flags are MF_END. An item is a command
// (id and "&" text, optionally MF_CHECKED / MF_GRAYED as its initial state), a separator
// (MF_SEPARATOR), or a popup (MF_POPUP with a text and the array of its own items).
//
//     static const MENUITEM_DATA insertItems[] = {
//         {0, 1020, "&Sphere"}, {MF_SEPARATOR}, {0, 1024, "&Light"}, {MF_END}};
//     static const MENUITEM_DATA objectItems[] = {
//         {MF_POPUP, 0, "&Insert", insertItems}, {MF_GRAYED, 1036, "&Camera"}, {MF_END}};
//     static const MENUITEM_DATA editMenu[] = {{MF_POPUP, 0, "&Object", objectItems}, {MF_END}};
//     RegisterMenuResource("EditMenuClass", editMenu);
struct MENUITEM_DATA {
    UINT flags = 0;
    UINT id = 0;
    LPCSTR text = nullptr;
    const MENUITEM_DATA* popup = nullptr;
};
typedef MENUITEM_DATA MENUTEMPLATE_DATA;

// One control of a dialog template. className is "BUTTON", "EDIT", "STATIC", "COMBOBOX" or a
// registered window class; style holds the class's own style (BS_*, ES_*, SS_*, CBS_*) and
// window styles such as WS_TABSTOP, WS_GROUP, WS_BORDER or WS_DISABLED; WS_CHILD and
// WS_VISIBLE are always added. Position and size are in dialog units.
//   push button            {"BUTTON", 401, "&Cancel", 61, 58, 53, 14, BS_PUSHBUTTON | WS_TABSTOP}
//   default push button    {"BUTTON", 402, "&OK", 118, 58, 55, 14, BS_DEFPUSHBUTTON | WS_TABSTOP}
//   auto radio button      {"BUTTON", 204, "Color", 9, 11, 44, 10, BS_AUTORADIOBUTTON}
//   group box              {"BUTTON", 229, "", 9, 32, 96, 32, BS_GROUPBOX}
//   owner-drawn button     {"BUTTON", 307, "", 3, 2, 12, 13, BS_OWNERDRAW}
//   static text            {"STATIC", -1, "X", 20, 13, 8, 8, SS_LEFT}
//   edit field             {"EDIT", 409, "", 30, 11, 39, 12, ES_AUTOHSCROLL | WS_BORDER |
//   WS_TABSTOP} drop-down list         {"COMBOBOX", 217, "", 118, 23, 71, 109, CBS_DROPDOWNLIST |
//   WS_TABSTOP}
// A combo box's cy is the height with its list dropped down, as usual.
struct DIALOGITEM_DATA {
    LPCSTR className = nullptr;
    int id = 0;
    LPCSTR text = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
};

// A dialog template: position (relative to the owner's client origin, or to the screen with
// DS_ABSALIGN) and size in dialog units, window style (WS_POPUP | WS_CAPTION | DS_MODALFRAME,
// or WS_CHILD | WS_VISIBLE | WS_BORDER for a child), caption, font point size and face, and
// its controls.
//
//     static const DIALOGITEM_DATA sphereItems[] = {{"BUTTON", 402, "&OK", ...}, ...};
//     static const DIALOG_DATA sphereDialog = {93, 34, 175, 75,
//         WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Sphere", 8, "MS Sans Serif",
//         sphereItems, int(std::size(sphereItems))};
//     RegisterDialogResource(700, &sphereDialog);
struct DIALOG_DATA {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    LPCSTR caption = nullptr;
    int pointSize = 0;
    LPCSTR faceName = nullptr;
    const DIALOGITEM_DATA* items = nullptr;
    int itemCount = 0;
};

// A bitmap or an icon as text: height rows of width characters; each character is looked up
// in the legend. For icons a legend colour of IMAGE_TRANSPARENT leaves the pixel clear.
//
//     static const PIXEL_LEGEND legend[] = {{'.', RGB(192, 192, 192)}, {'#', RGB(0, 0, 0)}};
//     static const char* const rows[] = {"....", ".##.", ".##.", "...."};
//     static const IMAGE_DATA dot = {4, 4, legend, 2, rows};
//     RegisterBitmapResource("ED_MOV_L", &dot);
#define IMAGE_TRANSPARENT 0xFFFFFFFFu
struct PIXEL_LEGEND {
    char key = 0;
    COLORREF colour = 0;
};
struct IMAGE_DATA {
    int width = 0;
    int height = 0;
    const PIXEL_LEGEND* legend = nullptr;
    int legendCount = 0;
    const char* const* rows = nullptr;
};
typedef IMAGE_DATA BITMAP_DATA;
typedef IMAGE_DATA ICON_DATA;

// Registration. A later registration under the same name replaces the earlier one.
void RegisterMenuResource(LPCSTR name, const MENUITEM_DATA* items);
void RegisterDialogResource(LPCSTR name, const DIALOG_DATA* dialog);
void RegisterDialogResource(int id, const DIALOG_DATA* dialog);
void RegisterBitmapResource(LPCSTR name, const IMAGE_DATA* bitmap);
void RegisterIconResource(LPCSTR name, const IMAGE_DATA* icon);
// An accelerator table: entries ended by one whose fVirt holds ACCEL_END.
//
//     static const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'Z', 1046}, {ACCEL_END}};
//     RegisterAcceleratorResource("EditAccelerators", keys);
void RegisterAcceleratorResource(LPCSTR name, const ACCEL* entries);
