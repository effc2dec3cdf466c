#pragma once

// Internal state of the Win16-style layer shared by its Qt files: window classes, windows and
// the message queue. The hooks through which a test harness answers dialogs are in
// test_hooks.h.

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win16/qt/handle_table.h"
#include "platform/win16/win16.h"

namespace win16 {

// Case-insensitive ordering for class and resource names, as window systems of this kind
// compare them.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
bool SameNoCase(const std::string& a, const std::string& b);

// The built-in window classes; None for classes the program registers.
enum class ControlKind { None, Button, Edit, Static, ComboBox, Dialog };

struct Window;
struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbWndExtra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menuName;
    ControlKind kind = ControlKind::None;
    void (*createWidget)(Window&) = nullptr;  // A built-in control's own toolkit widget.
};

// Per-class state of a built-in control; each control file derives its own.
struct FocusNotice;
struct ControlData {
    virtual ~ControlData() = default;
    virtual void SetText(Window&, const std::string&) {}
    virtual bool ReadText(std::string*) const { return false; }  // Text held by the widget.
    // Controls that tell their parent of a focus loss keep count of it here (focus_notice.h).
    virtual FocusNotice* Notice() { return nullptr; }
};

struct DialogState {
    DLGPROC proc = nullptr;
    bool modal = false;
    bool ended = false;
    int result = 0;
    bool firstFocus = false;  // The procedure set no focus: the first tab stop takes it.
};

struct Window {
    HWND hwnd = 0;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    HWND parent = 0;  // Child windows: the parent.
    HWND owner = 0;   // Pop-up windows: the owner.
    std::vector<HWND> children;
    int id = 0;  // Child windows: the control id.
    HMENU menu = 0;
    std::string text;
    std::vector<std::uint8_t> extra;
    QRect rect;       // Window rectangle: screen (top level) or parent client coordinates.
    QMargins frame;   // From the window rectangle to the client area.
    QImage surface;   // The client area's pixels.
    QRegion invalid;  // Client coordinates.
    bool erase = false;
    QRegion eraseRegion;  // While BeginPaint erases: the area being painted.
    bool enabled = true;
    bool visible = false;
    bool destroyed = false;
    bool sizeSent = false;
    qint64 lastFrame = -1;  // When BeginPaint last presented a frame (frame_pacing.h); -1: never.
    ControlKind kind = ControlKind::None;
    QPointer<QWidget> outer;   // The top-level frame widget, or the child's own widget.
    QPointer<QWidget> client;  // Shows the surface; parent of the child windows' widgets.
    std::unique_ptr<ControlData> control;
    std::unique_ptr<DialogState> dialog;
    // The vertical scroll bar of a WS_VSCROLL window (scroll_bar.cpp).
    QPointer<QWidget> vscroll;
    int scrollMin = 0, scrollMax = 0, scrollPos = 0;

    QSize ClientSize() const {
        return QSize(rect.width() - frame.left() - frame.right(),
                     rect.height() - frame.top() - frame.bottom());
    }
    // The client area's top left, in the coordinates of rect.
    QPoint ClientOrigin() const { return rect.topLeft() + QPoint(frame.left(), frame.top()); }
    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

// The layer's process-wide state: the window system of this program, which every call of
// the API reaches without a context argument, so it lives in one place behind this accessor.
// What the layer keeps for a test harness is apart, in test_hooks.h.
struct WindowSystemState {
    HandleTable<Window, 11> windows;
    std::map<std::string, std::shared_ptr<WindowClass>, NoCaseLess> classes;
    std::list<HWND> zOrder;  // Top-level windows, topmost first.
    std::deque<MSG> queue;
    std::list<HWND> invalidWindows;  // In the order they became invalid.
    bool quitPosted = false;
    int quitCode = 0;
    HWND capture = 0;
    HWND desktop = 0;
    bool clipCursor = false;
    RECT clipRect{};
    int dispatchDepth = 0;
    int toolkitDepth = 0;                            // Inside the toolkit's event handling.
    std::vector<std::shared_ptr<Window>> graveyard;  // Freed when no procedure runs.
    HINSTANCE instance = 1;
};
WindowSystemState& WindowSystem();

// Windows.
Window* LiveWindow(HWND hwnd);  // A live window, or null.
HWND WindowOfWidget(const QObject* widget);
void BindWidget(QWidget* widget, HWND hwnd);
void UnbindWidget(QWidget* widget);
HWND TopLevelOf(HWND hwnd);
void BringToTop(HWND hwnd);
QPoint ClientToScreenPoint(const Window& w, QPoint p);
bool IsEffectivelyEnabled(HWND hwnd);   // Itself and every parent enabled.
bool IsInside(HWND hwnd, HWND window);  // hwnd is window or a child inside it.
void ResizeSurface(Window& w);
void ClientResizedByUser(HWND hwnd, QSize client);
void ShowWindowWidget(Window& w, bool show);
QColor BackgroundColour(const Window& w);
// Fills the area BeginPaint is erasing (or the whole client) with a colour.
void EraseBackground(Window& w, HDC dc, COLORREF colour);

// Messages and painting.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PurgeMessages(HWND hwnd);
void InvalidateClient(Window& w, const QRegion& region, bool erase);
void ValidateClient(Window& w, const QRegion& region);
void SurfaceChanged(Window& w, const QRect& clientRect);
bool ProcessToolkit(bool force);  // Handles pending toolkit events; true if it did.
void WaitForToolkit();
bool RunIdleStep();  // Harness step or stuck handling when nothing is left to do.
// Runs the layer's loop until done() is true, the program quits or a test aborts; false if a
// quit message or an abort ended it (a quit message is then posted again for the outer loop).
// dialogKeys: the modal dialog whose keys (Escape, Enter, Tab) the loop handles, and whose
// messages it offers to the message filter hook first (MSGF_DIALOGBOX).
bool RunLoopUntil(const std::function<bool()>& done, HWND dialogKeys);

// Built-in controls: each creates its toolkit widget and runs its own procedure.
void CreateButtonWidget(Window& w);
void CreateGroupBoxWidget(Window& w);
void CreateEditWidget(Window& w);
void CreateStaticWidget(Window& w);
void CreateComboWidget(Window& w);
void CreateDialogWidgets(Window& w);
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogWindowProc(HWND, UINT, WPARAM, LPARAM);
void RegisterBuiltInClasses();
void NotifyParent(const Window& control, WORD code);
// The widget a control's own widget sits in: its parent's client, or its frame; null when the
// parent is gone.
QWidget* ControlParentWidget(const Window& control);
bool HandleDialogKey(HWND dialog, const MSG& msg);  // Escape, Enter, Tab, mnemonics.
// SetFocus with the toolkit's reason for the move: the dialog keys and mnemonics move it as
// the keyboard does, which selects the whole text of an edit field reached so.
HWND MoveFocus(HWND hwnd, Qt::FocusReason reason);
bool IsButtonStyle(const Window& w, DWORD buttonStyle);
void UpdateControlEnabled(Window& w);
void SetControlText(Window& w, const std::string& text);
QMargins FrameForStyle(DWORD style, ControlKind kind, bool child, int menuHeight);
// The width of a window's vertical scroll bar (WS_VSCROLL), beside its client area.
constexpr int SCROLL_BAR_WIDTH = 16;
int ScrollBarWidth(DWORD style, ControlKind kind);
// Creates the vertical scroll bar of a WS_VSCROLL window in its frame widget.
void CreateScrollBarWidget(Window& w);
QString MnemonicFree(const std::string& text);

// The keyboard (key_state.cpp). Every key message taken from the queue sets the state
// GetKeyState tells; PostModifiers queues the key messages of the modifier keys that are held
// (or no longer held) for a key typed with `modifiers`, so that the queue tells them in order
// even when the modifiers' own key events went to a window of no program (a message box).
void KeyMessageTaken(const MSG& msg);
void PostModifiers(HWND hwnd, Qt::KeyboardModifiers modifiers);
void ModifierKey(HWND hwnd, int vk, bool down);  // A modifier key's own event.
Qt::KeyboardModifiers HeldModifiers();           // As GetKeyState tells them.
void ResetKeyboard();
// A key message that reached an edit field or combo box untranslated: the toolkit control
// gets its key now (the input filter had held it back for the program's loop).
bool ReplayKey(Window& control, UINT message, WPARAM vk);
bool& ReplayingKey();  // True while ReplayKey hands a key to a control.

// Menus.
QWidget* CreateMenuBar(HMENU menu, HWND window);
void MenuDetached(HMENU menu);
}  // namespace win16
class QAction;
namespace win16 {
QAction* MenuAction(HMENU menu, UINT id);

// Resources.
const MENUITEM_DATA* FindMenuResource(LPCSTR name);
const DIALOG_DATA* FindDialogResource(LPCSTR name);
const IMAGE_DATA* FindBitmapResource(LPCSTR name);
const IMAGE_DATA* FindIconResource(LPCSTR name);
const ACCEL* FindAcceleratorResource(LPCSTR name);
QImage ImageFromData(const IMAGE_DATA& data, bool transparent);
std::string ResourceKey(LPCSTR name);
struct IconObject {
    QImage image;
    int cursorShape = -1;  // A toolkit cursor shape for cursors.
};
IconObject* IconOf(HANDLE handle);

// A point as messages and DWORD results carry it: x in the low word, y in the high word.
inline DWORD PackPoint(QPoint p) { return static_cast<DWORD>(MAKELONG(p.x(), p.y())); }

// Colours.
inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ToColorRef(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// Dialog units to pixels (the dialog font's base units are 6 x 13 pixels).
int DialogUnitsX(int du);
int DialogUnitsY(int du);
// The faces of dialogs and of their number fields (dialog_font.cpp): the dialog's pixel size,
// from the base units; its face; the face of an edit field whose text has textRoom pixels.
int DialogPixelSize();
QFont DialogFont();
QFont NumberFieldFont(int textRoom);
// The style of radio buttons, check boxes and edit fields: marks that leave their texts the
// room dialog templates give them, and no text cursor of the toolkit's in edit fields.
class QStyle* ControlStyle();

// A file dialog filter as the toolkit takes it: the description, then the patterns in
// parentheses.
QString ToolkitFilter(const std::string& description, const std::string& pattern);

// Allocations GlobalAlloc may still make before it fails; negative: no limit.
int& GlobalAllocSuccessesLeft();
// The bytes all live global blocks may hold together, beyond which GlobalAlloc fails;
// negative: no limit. What they hold now.
long long& GlobalMemoryCap();
long long GlobalMemoryInUse();

// Starts the toolkit (once).
void StartToolkit(int argc, char** argv);
void InstallInputFilter();

// Strings between the program (UTF-8) and the toolkit.
QString ToQString(const std::string& s);
QString ToQString(LPCSTR s);
std::string ToUtf8(const QString& s);
void CopyOut(const std::string& s, LPSTR buffer, int size);

}  // namespace win16
