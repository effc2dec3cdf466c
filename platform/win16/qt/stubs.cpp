// Temporary bodies so that programs link while the layer is written.
#include "platform/win16/win16.h"
#pragma GCC diagnostic ignored "-Wunused-parameter"
// The bodies ignore their arguments, keep no state and return a value-initialised result: zero,
// FALSE or a null handle. Here that means winMain is never called and the exit code is 0. A
// program may hold only one definition of a non-inline function, so a stub has to leave this file
// when a real body with the same signature is linked in. The parameters keep their names although
// unused, which is why the warning is switched off above.
int Win16Main(int argc, char** argv, int (*winMain)(HINSTANCE, HINSTANCE, LPSTR, int)) { return {}; }
ATOM RegisterClass(const WNDCLASS* wc) { return {}; }
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) { return {}; }
// The zero handle reads as a failed creation. No window procedure is called, so WM_CREATE is not
// delivered and the extra parameter goes nowhere.
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) { return {}; }
BOOL DestroyWindow(HWND hwnd) { return {}; }
// FALSE for every handle, in keeping with CreateWindow, which gives out none.
BOOL IsWindow(HWND hwnd) { return {}; }
BOOL ShowWindow(HWND hwnd, int show) { return {}; }
BOOL IsWindowVisible(HWND hwnd) { return {}; }
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) { return {}; }
void SetWindowText(HWND hwnd, LPCSTR text) {}
// The length is 0 and the buffer is not written, not even with a terminator, so a caller that
// prints it must have initialised it. GetClassName and GetDlgItemText behave alike.
int GetWindowText(HWND hwnd, LPSTR buffer, int size) { return {}; }
int GetWindowTextLength(HWND hwnd) { return {}; }
// The rectangle is left as the caller had it: an uninitialised RECT stays uninitialised. The same
// holds for GetWindowRect, while ClientToScreen and ScreenToClient leave the point unconverted.
void GetClientRect(HWND hwnd, LPRECT rect) {}
void GetWindowRect(HWND hwnd, LPRECT rect) {}
void ClientToScreen(HWND hwnd, LPPOINT point) {}
void ScreenToClient(HWND hwnd, LPPOINT point) {}
HWND GetParent(HWND hwnd) { return {}; }
HWND GetDesktopWindow() { return {}; }
HWND FindWindow(LPCSTR className, LPCSTR title) { return {}; }
HWND GetWindow(HWND hwnd, UINT relation) { return {}; }
int GetClassName(HWND hwnd, LPSTR buffer, int size) { return {}; }
WORD GetWindowWord(HWND hwnd, int offset) { return {}; }
// The value is dropped, so a later GetWindowWord gives 0 and not what was set; the window longs do
// the same.
WORD SetWindowWord(HWND hwnd, int offset, WORD value) { return {}; }
LONG GetWindowLong(HWND hwnd, int offset) { return {}; }
LONG SetWindowLong(HWND hwnd, int offset, LONG value) { return {}; }
// No default handling takes place: WM_CLOSE, for instance, destroys nothing.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
// Capture is not remembered, so GetCapture gives 0 even straight after this call. SetFocus and
// GetFocus are paired the same way.
HWND SetCapture(HWND hwnd) { return {}; }
void ReleaseCapture() {}
HWND GetCapture() { return {}; }
void ClipCursor(LPCRECT rect) {}
HWND ChildWindowFromPoint(HWND parent, POINT point) { return {}; }
BOOL EnableWindow(HWND hwnd, BOOL enable) { return {}; }
BOOL IsWindowEnabled(HWND hwnd) { return {}; }
HWND SetFocus(HWND hwnd) { return {}; }
HWND GetFocus() { return {}; }
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) { return {}; }
HICON LoadIcon(HINSTANCE instance, LPCSTR name) { return {}; }
HCURSOR SetCursor(HCURSOR cursor) { return {}; }
// FALSE is the answer for WM_QUIT, so the usual loop of GetMessage, TranslateMessage and
// DispatchMessage ends before its first pass. The MSG is not filled in, so its wParam is no exit
// code.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) { return {}; }
// The queue always looks empty: a loop that leaves only on a WM_QUIT found here would run forever.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) { return {}; }
BOOL TranslateMessage(const MSG* msg) { return {}; }
LRESULT DispatchMessage(const MSG* msg) { return {}; }
// The message reaches no procedure, and 0 is also a valid answer to many messages, so the caller
// cannot tell the two apart. For WM_ERASEBKGND it means "not erased".
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
void PostQuitMessage(int exitCode) {}
void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {}
void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {}
void ValidateRect(HWND hwnd, LPCRECT rect) {}
void UpdateWindow(HWND hwnd) {}
// The PAINTSTRUCT is not filled in, so rcPaint and hdc hold whatever the caller left there; use
// the returned 0 to detect that there is nothing to draw on.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) { return {}; }
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {}
HMENU LoadMenu(HINSTANCE instance, LPCSTR name) { return {}; }
HMENU GetMenu(HWND hwnd) { return {}; }
HMENU GetSubMenu(HMENU menu, int position) { return {}; }
BOOL CheckMenuItem(HMENU menu, UINT item, UINT flags) { return {}; }
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) { return {}; }
// Zero reads as an enabled, unchecked item, whatever CheckMenuItem and EnableMenuItem were given.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) { return {}; }
void DrawMenuBar(HWND hwnd) {}
BOOL DestroyMenu(HMENU menu) { return {}; }
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect) { return {}; }
// Returns at once without calling the dialog procedure, so EndDialog plays no part in the result.
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) { return {}; }
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) { return {}; }
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) { return {}; }
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) { return {}; }
void EndDialog(HWND dialog, int result) {}
HWND GetDlgItem(HWND dialog, int id) { return {}; }
int GetDlgCtrlID(HWND control) { return {}; }
void SetDlgItemText(HWND dialog, int id, LPCSTR text) {}
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) { return {}; }
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) { return {}; }
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {}
void CheckDlgButton(HWND dialog, int id, UINT check) {}
// Zero means unchecked, even after CheckDlgButton or CheckRadioButton.
UINT IsDlgButtonChecked(HWND dialog, int id) { return {}; }
// Zero is none of the button codes (IDOK is 1), so a comparison with any of them fails.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) { return {}; }
HDC GetDC(HWND hwnd) { return {}; }
int ReleaseDC(HWND hwnd, HDC dc) { return {}; }
HDC CreateCompatibleDC(HDC dc) { return {}; }
BOOL DeleteDC(HDC dc) { return {}; }
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) { return {}; }
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) { return {}; }
// No previous object is returned, so code that saves the result to restore it later passes 0 back
// in.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return {}; }
BOOL DeleteObject(HGDIOBJ object) { return {}; }
int GetObject(HGDIOBJ object, int size, LPVOID buffer) { return {}; }
HGDIOBJ GetStockObject(int index) { return {}; }
HPEN CreatePen(int style, int width, COLORREF colour) { return {}; }
HBRUSH CreateSolidBrush(COLORREF colour) { return {}; }
HRGN CreateRectRgn(int left, int top, int right, int bottom) { return {}; }
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) { return {}; }
int FillRect(HDC dc, LPCRECT rect, HBRUSH brush) { return {}; }
DWORD MoveTo(HDC dc, int x, int y) { return {}; }
// The old position is not stored, so the caller's point keeps its contents.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old) { return {}; }
BOOL LineTo(HDC dc, int x, int y) { return {}; }
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) { return {}; }
BOOL Polygon(HDC dc, const POINT* points, int count) { return {}; }
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) { return {}; }
// Zero is also the COLORREF of black, so the result looks like a black pixel.
COLORREF GetPixel(HDC dc, int x, int y) { return {}; }
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) { return {}; }
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) { return {}; }
COLORREF SetTextColor(HDC dc, COLORREF colour) { return {}; }
COLORREF SetBkColor(HDC dc, COLORREF colour) { return {}; }
int SetBkMode(HDC dc, int mode) { return {}; }
DWORD SetViewportOrg(HDC dc, int x, int y) { return {}; }
DWORD GetViewportOrg(HDC dc) { return {}; }
// Null reads as out of memory. GlobalLock gives null too, so a caller must check before writing
// through the pointer.
HGLOBAL GlobalAlloc(UINT flags, DWORD size) { return {}; }
LPVOID GlobalLock(HGLOBAL mem) { return {}; }
BOOL GlobalUnlock(HGLOBAL mem) { return {}; }
// For this function null is the success answer, unlike for GlobalAlloc.
HGLOBAL GlobalFree(HGLOBAL mem) { return {}; }
DWORD GlobalSize(HGLOBAL mem) { return {}; }
// Gives null and not the procedure passed in, so the result must not be called.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance) { return {}; }
void FreeProcInstance(FARPROC proc) {}
// FALSE reads as a cancelled dialog, and the structure with its file name buffer stays unchanged.
BOOL GetOpenFileName(LPOPENFILENAME ofn) { return {}; }
BOOL GetSaveFileName(LPOPENFILENAME ofn) { return {}; }
BOOL ChooseColor(LPCHOOSECOLOR cc) { return {}; }
BOOL Ctl3dRegister(HINSTANCE instance) { return {}; }
BOOL Ctl3dAutoSubclass(HINSTANCE instance) { return {}; }
BOOL Ctl3dColorChange() { return {}; }
BOOL Ctl3dUnregister(HINSTANCE instance) { return {}; }
// The data is not kept, so registering has no effect on later loads: LoadMenu, LoadBitmap and
// LoadIcon here give 0 regardless.
void RegisterMenuResource(LPCSTR name, const MENUITEM_DATA* items) {}
void RegisterDialogResource(LPCSTR name, const DIALOG_DATA* dialog) {}
void RegisterDialogResource(int id, const DIALOG_DATA* dialog) {}
void RegisterBitmapResource(LPCSTR name, const IMAGE_DATA* bitmap) {}
void RegisterIconResource(LPCSTR name, const IMAGE_DATA* icon) {}
