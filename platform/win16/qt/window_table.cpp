// The window table: creation and destruction, geometry, texts, extra bytes, ownership and
// the top-level window order.

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QWindow>
#include <algorithm>

#include "platform/win16/qt/focus_notice.h"
#include "platform/win16/qt/gdi.h"
#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/window_widget.h"

namespace win16 {

namespace {

// Maps toolkit widgets to window handles, not to Window pointers, so a stale entry resolves
// through LiveWindow to 0. An entry must go before its widget is deleted, or a new object at the
// same address would be taken for the old window.
QHash<const QObject*, HWND>& WidgetMap() {
    static QHash<const QObject*, HWND> map;
    return map;
}

constexpr int CAPTION_HEIGHT = 18;

// Windows whose frame the layer draws: the program's own and dialogs, not built-in controls.
bool FramedByLayer(ControlKind kind) {
    return kind == ControlKind::None || kind == ControlKind::Dialog;
}

QMargins FrameOf(const Window& w, int menuHeight) {
    return FrameForStyle(w.style, w.kind, w.IsChild(), menuHeight);
}

}  // namespace

int ScrollBarWidth(DWORD style, ControlKind kind) {
    return (style & WS_VSCROLL) && FramedByLayer(kind) ? SCROLL_BAR_WIDTH : 0;
}

// Frame insets of a window: caption, border and menu bar of top-level windows; the one-pixel
// border of bordered child windows. Built-in controls draw their own frames.
QMargins FrameForStyle(DWORD style, ControlKind kind, bool child, int menuHeight) {
    // The bar is added to the right inset only, so the client area ends where the scroll bar
    // begins.
    const int bar = ScrollBarWidth(style, kind);
    if (child) {
        int b = (style & WS_BORDER) && FramedByLayer(kind) ? 1 : 0;
        return QMargins(b, b, b + bar, b);
    }
    int border = 0;
    // The order matters: a captioned window also has the WS_DLGFRAME and WS_BORDER bits, so the
    // sizing border has to be tested first.
    if (style & WS_THICKFRAME)
        border = 4;
    else if ((style & WS_DLGFRAME) || (kind == ControlKind::Dialog && (style & DS_MODALFRAME)))
        border = 3;
    else if (style & WS_BORDER)
        border = 1;
    // WS_CAPTION is two bits, so both must be set; WS_BORDER alone gives no caption. With a sizing
    // border, a caption and a menu of 20 the top inset is 4 + 18 + 20 = 42; without sizing border
    // and menu it is 3 + 18 = 21.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? CAPTION_HEIGHT : 0;
    return QMargins(border, border + caption + menuHeight, border + bar, border);
}

namespace {

// The window manager's decorations for a top-level window's style. A dialog is one to the
// window manager too: it stays above its owner, and its frame (a fixed size) offers moving it
// and, with a system menu, closing it, nothing else.
Qt::WindowFlags WindowFlags(DWORD style, ControlKind kind) {
    if ((style & WS_CAPTION) != WS_CAPTION) return Qt::Window | Qt::FramelessWindowHint;
    // CustomizeWindowHint switches off the toolkit's default decorations, so only the buttons
    // added below are asked for.
    Qt::WindowFlags flags = (kind == ControlKind::Dialog ? Qt::Dialog : Qt::Window) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void PlaceWidgets(Window& w) {
    if (!w.outer) return;
    auto* frame = dynamic_cast<FrameWidget*>(w.outer.data());
    if (w.IsChild()) {
        w.outer->setGeometry(w.rect);
        if (frame && w.client) frame->PlaceClient(w.client, w.frame);
        return;
    }
    int menu = frame ? frame->MenuHeight() : 0;
    const int bar = ScrollBarWidth(w.style, w.kind);
    QSize client = w.ClientSize();
    // The rectangle counts the caption and border, but the window manager draws those outside the
    // widget, which therefore covers only menu, client and scroll bar. For a window at (10, 10) of
    // 200 x 150 with a sizing border, a caption and a menu of 20, the insets are 4, 42, 4, 4 and
    // the client is 192 x 104; the widget goes to (14, 32) with size 192 x 124.
    QRect geometry(w.rect.x() + w.frame.left(), w.rect.y() + w.frame.top() - menu,
                   std::max(client.width(), 1) + bar, std::max(client.height(), 1) + menu);
    w.outer->setGeometry(geometry);
    // Without a sizing border the window manager may not resize the window either.
    if (w.style & WS_THICKFRAME) {
        w.outer->setMinimumSize(1, 1);
        w.outer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w.outer->setFixedSize(geometry.size());
    }
    if (frame && w.client) frame->PlaceClient(w.client, QMargins(0, menu, bar, 0));
}

void SendSizeAndMove(Window& w) {
    // Set before sending, so that a ShowWindow called from the WM_SIZE handler does not send the
    // pair again.
    w.sizeSent = true;
    HWND hwnd = w.hwnd;
    QSize c = w.ClientSize();
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(c.width(), c.height()));
    // The procedure may have destroyed the window during WM_SIZE, so it is looked up again.
    if (Window* again = LiveWindow(hwnd)) {
        SendMessage(hwnd, WM_MOVE, 0, PackPoint(again->ClientOrigin()));
    }
}

}  // namespace

// The one test for a usable handle: a window under destruction is still in the table but already
// counts as gone. Look the pointer up again after anything that can run a window procedure.
Window* LiveWindow(HWND hwnd) {
    Window* w = WindowSystem().windows.Get(hwnd);
    return w && !w->destroyed ? w : nullptr;
}

HWND WindowOfWidget(const QObject* widget) {
    // Toolkit focus and events can land on a widget inside a control, so the search climbs to the
    // nearest bound ancestor. It stops there even if that window is dead and gives 0, not the
    // window further out.
    for (const QObject* o = widget; o; o = o->parent()) {
        auto it = WidgetMap().find(o);
        if (it != WidgetMap().end()) return LiveWindow(*it) ? *it : 0;
    }
    return 0;
}

void BindWidget(QWidget* widget, HWND hwnd) { WidgetMap()[widget] = hwnd; }
void UnbindWidget(QWidget* widget) { WidgetMap().remove(widget); }

HWND TopLevelOf(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    while (w && w->IsChild() && LiveWindow(w->parent)) w = LiveWindow(w->parent);
    return w ? w->hwnd : 0;
}

void BringToTop(HWND hwnd) {
    auto& z = WindowSystem().zOrder;
    auto it = std::find(z.begin(), z.end(), hwnd);
    // Only top-level windows are in this list, front meaning topmost; for a child handle nothing
    // is found and nothing moves.
    if (it != z.end() && it != z.begin()) z.splice(z.begin(), z, it);
}

QPoint ClientToScreenPoint(const Window& w, QPoint p) {
    QPoint origin = w.ClientOrigin();
    // A child's origin is relative to its parent's client area, so the recursion adds up the
    // chain. With the parent's client at (14, 32) on the screen and the child's at (5, 5) in it,
    // point (1, 1) becomes (20, 38).
    if (w.IsChild())
        if (Window* parent = LiveWindow(w.parent)) origin = ClientToScreenPoint(*parent, origin);
    return origin + p;
}

// One disabled ancestor disables everything below it. A dead handle yields true because the loop
// never runs, so IsWindowEnabled tests for a live window first.
bool IsEffectivelyEnabled(HWND hwnd) {
    for (Window* w = LiveWindow(hwnd); w; w = w->IsChild() ? LiveWindow(w->parent) : nullptr)
        if (!w->enabled) return false;
    return true;
}

bool IsInside(HWND hwnd, HWND window) {
    // A window counts as inside itself. The climb ends at the top-level window, so an owned window
    // is not inside its owner.
    for (Window* w = LiveWindow(hwnd); w; w = w->IsChild() ? LiveWindow(w->parent) : nullptr)
        if (w->hwnd == window) return true;
    return false;
}

QColor BackgroundColour(const Window& w) {
    if (w.kind == ControlKind::Dialog) return QApplication::palette().color(QPalette::Window);
    COLORREF c = RGB(255, 255, 255);
    if (w.cls && w.cls->background) BrushColour(w.cls->background, &c);
    return QColor(ToQRgb(c));
}

void ResizeSurface(Window& w) {
    QSize size = w.ClientSize().expandedTo(QSize(0, 0));
    // A null image also has size 0 x 0, so the extra test makes sure that an empty client still
    // gets a surface.
    if (w.surface.size() == size && !w.surface.isNull()) return;
    // A button without a client widget gets a transparent surface, so whatever is not drawn on
    // lets the widget below show through.
    bool overlay = w.kind == ControlKind::Button && !w.client;
    QImage fresh(size.expandedTo(QSize(1, 1)),
                 overlay ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    fresh.fill(overlay ? QColor(Qt::transparent) : BackgroundColour(w));
    // The old picture is kept at the top left, so after growing only the new area lacks content.
    if (!w.surface.isNull()) BackendCopy(fresh, QPoint(0, 0), w.surface, w.surface.rect());
    w.surface = fresh;
}

void ClientResizedByUser(HWND hwnd, QSize client) {
    Window* w = LiveWindow(hwnd);
    if (!w || client == w->ClientSize()) return;
    QRect before(QPoint(0, 0), w->ClientSize());
    // The toolkit has already resized the widget, so the layer only follows: the outer rectangle
    // is the new client plus the insets, and PlaceWidgets is not called.
    w->rect.setSize(QSize(client.width() + w->frame.left() + w->frame.right(),
                          client.height() + w->frame.top() + w->frame.bottom()));
    ResizeSurface(*w);
    // Classes that redraw on a size change are invalid in full, others where they grew.
    QRegion invalid(QRect(QPoint(0, 0), client));
    // Growing from 100 x 50 to 120 x 50 leaves just the 20 x 50 strip on the right invalid. Either
    // redraw style invalidates everything, whichever side changed.
    if (!(w->cls->style & (CS_HREDRAW | CS_VREDRAW))) invalid -= before;
    InvalidateClient(*w, invalid, true);
    // Queued, not sent, so the window procedure does not run inside this call.
    Post(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(client.width(), client.height()));
}

void ShowWindowWidget(Window& w, bool show) {
    if (!w.outer) return;
    if (!show) {
        w.outer->hide();
        return;
    }
    if (!w.IsChild() && LiveWindow(w.owner) && LiveWindow(w.owner)->outer) {
        // An owned window stays above its owner.
        w.outer->winId();
        LiveWindow(w.owner)->outer->winId();
        w.outer->windowHandle()->setTransientParent(LiveWindow(w.owner)->outer->windowHandle());
    }
    w.outer->show();
    if (!w.IsChild()) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) w.outer->raise();
        w.outer->activateWindow();
        QApplication::setActiveWindow(w.outer);
    }
}

}  // namespace win16

using namespace win16;

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    if (!className) return 0;
    auto clsIt = WindowSystem().classes.find(className);
    if (clsIt == WindowSystem().classes.end()) return 0;
    // Only a child needs a live parent; for other windows the argument merely names an owner and
    // may be 0.
    if ((style & WS_CHILD) && !LiveWindow(parent)) return 0;
    auto win = std::make_shared<Window>();
    // The handle must exist before any widget is made, since the widgets are built with it and
    // messages are sent to it.
    HWND hwnd = WindowSystem().windows.Add(win);
    if (!hwnd) return 0;
    Window& w = *win;
    w.hwnd = hwnd;
    w.cls = clsIt->second;
    w.proc = w.cls->proc;
    w.kind = w.cls->kind;
    w.style = style;
    w.text = title ? title : "";
    // The 8 spare bytes take the overhang of a long stored at full width. With 6 class bytes a
    // long at offset 2 passes the range check, and 8 stored bytes end at 10, within the 14
    // allocated.
    w.extra.assign(static_cast<std::size_t>(w.cls->cbWndExtra) + 8, 0);
    if (w.IsChild()) {
        w.parent = parent;
        // For a child the menu argument carries the control's id, so no menu is loaded or
        // destroyed for it.
        w.id = static_cast<int>(menu);
        LiveWindow(parent)->children.push_back(hwnd);
    } else {
        // An owner is always a top-level window: a child passed as parent is replaced by the
        // window it sits in.
        w.owner = parent ? TopLevelOf(parent) : 0;
        if (!menu && !w.cls->menuName.empty())
            menu = LoadMenu(w.cls->instance, w.cls->menuName.c_str());
        w.menu = menu;
        WindowSystem().zOrder.push_front(hwnd);
    }
    // A default x overrides y too, and a default width overrides the height.
    if (x == CW_USEDEFAULT) x = y = 20;
    if (width == CW_USEDEFAULT) width = 400, height = 300;
    w.rect = QRect(x, y, std::max(width, 0), std::max(height, 0));

    // Widgets: built-in controls make their own; other windows get a frame and a surface.
    if (w.cls->createWidget) w.cls->createWidget(w);
    int menuHeight = 0;
    if (!w.outer) {
        QWidget* parentWidget = w.IsChild() ? InputWidget(parent) : nullptr;
        auto* frame = new FrameWidget(hwnd, parentWidget);
        if (!w.IsChild()) {
            frame->setWindowFlags(WindowFlags(style, w.kind));
            frame->setWindowTitle(ToQString(w.text));
            if (w.menu) frame->SetMenuBar(CreateMenuBar(w.menu, hwnd));
            menuHeight = frame->MenuHeight();
            if (IconObject* icon = IconOf(w.cls->icon))
                frame->setWindowIcon(QIcon(QPixmap::fromImage(icon->image)));
        }
        auto* client = new SurfaceWidget(hwnd, frame);
        if (IconObject* cursor = IconOf(w.cls->cursor); cursor && cursor->cursorShape >= 0)
            client->setCursor(QCursor(static_cast<Qt::CursorShape>(cursor->cursorShape)));
        // A dialog's surface takes no focus, so a click on its background leaves the focus in the
        // control that has it.
        client->setFocusPolicy(w.kind == ControlKind::Dialog ? Qt::NoFocus : Qt::ClickFocus);
        w.outer = frame;
        w.client = client;
        if (w.kind == ControlKind::Dialog) CreateDialogWidgets(w);
        if (ScrollBarWidth(style, w.kind)) CreateScrollBarWidget(w);
    }
    // The order is fixed: the insets need the height of the finished menu bar, the surface needs
    // the client size that the insets leave, and placing needs both.
    w.frame = FrameOf(w, menuHeight);
    ResizeSurface(w);
    PlaceWidgets(w);
    if (style & WS_DISABLED) {
        w.enabled = false;
        UpdateControlEnabled(w);
    }
    InvalidateClient(w, QRect(QPoint(0, 0), w.ClientSize()), true);

    // Holds the values after defaults and the class menu were applied. It lives on this stack
    // frame, so a procedure must copy what it wants to keep after WM_CREATE.
    struct {
        LPVOID lpCreateParams;
        HINSTANCE hInstance;
        HMENU hMenu;
        HWND hwndParent;
        int cy, cx, y, x;
        LONG style;
        LPCSTR lpszName;
        LPCSTR lpszClass;
    } create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
             title, className};
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // The procedure may have destroyed its own window while handling WM_CREATE.
    if (!LiveWindow(hwnd)) return 0;
    if (style & WS_VISIBLE) {
        LiveWindow(hwnd)->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, SW_SHOWNORMAL);
    }
    return LiveWindow(hwnd) ? hwnd : 0;
}

// Each message sent here can run program code that destroys this same window, so it is looked up
// again after each one; if it is gone, the work is done and the result is TRUE.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    if (!w || hwnd == WindowSystem().desktop) return FALSE;
    // Owned windows go first, then the window itself, then its children.
    for (HWND other : std::vector<HWND>(WindowSystem().zOrder.begin(), WindowSystem().zOrder.end()))
        if (Window* o = LiveWindow(other); o && o->owner == hwnd) DestroyWindow(other);
    // A control inside that holds the focus tells its parent of the loss while every
    // window of the chain still lives.
    TellFocusLossesWithin(hwnd);
    if (!(w = LiveWindow(hwnd))) return TRUE;
    if (w->outer) w->outer->hide();
    if (WindowSystem().capture == hwnd) WindowSystem().capture = 0;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (!(w = LiveWindow(hwnd))) return TRUE;
    // Works on a copy, because each child removes itself from the parent's list as it is
    // destroyed.
    for (HWND child : std::vector<HWND>(w->children)) DestroyWindow(child);
    // From here LiveWindow no longer finds the window, while w stays valid because the table still
    // owns the object.
    w->destroyed = true;
    if (Window* parent = LiveWindow(w->parent)) {
        auto& c = parent->children;
        c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
    }
    WindowSystem().zOrder.remove(hwnd);
    WindowSystem().invalidWindows.remove(hwnd);
    PurgeMessages(hwnd);
    // A top-level window owns its menu, whether passed in or loaded from the class, and takes it
    // along.
    if (w->menu && !w->IsChild()) {
        MenuDetached(w->menu);
        DestroyMenu(w->menu);
    }
    if (w->client) UnbindWidget(w->client);
    if (w->outer) {
        UnbindWidget(w->outer);
        for (QWidget* inner : w->outer->findChildren<QWidget*>()) UnbindWidget(inner);
        delete w->outer.data();
    }
    // Callers further up the stack may still hold a pointer to this window, so the object is
    // parked and freed only when no dispatch is running.
    WindowSystem().graveyard.push_back(WindowSystem().windows.Remove(hwnd));
    if (WindowSystem().dispatchDepth == 0) WindowSystem().graveyard.clear();
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return LiveWindow(hwnd) != nullptr; }

// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int show) {
    Window* w = LiveWindow(hwnd);
    if (!w) return FALSE;
    BOOL was = w->visible;
    bool visible = show != SW_HIDE;
    if (!visible && was) {
        TellFocusLossesWithin(hwnd);  // The focus cannot stay in a hidden window.
        if (!(w = LiveWindow(hwnd))) return was;
    }
    w->visible = visible;
    if (visible)
        w->style |= WS_VISIBLE;
    else
        w->style &= ~WS_VISIBLE;
    // The first showing delivers the size before the widget appears, so the procedure can lay out
    // its contents. MoveWindow may already have done so.
    if (visible && !w->sizeSent) {
        SendSizeAndMove(*w);
        if (!(w = LiveWindow(hwnd))) return was;
    }
    ShowWindowWidget(*w, visible);
    if (visible && !w->IsChild()) BringToTop(hwnd);
    if (visible && !was) InvalidateClient(*w, QRect(QPoint(0, 0), w->ClientSize()), true);
    return was;
}

BOOL IsWindowVisible(HWND hwnd) {
    // A window hidden by an ancestor counts as invisible though its own flag is set.
    for (Window* w = LiveWindow(hwnd); w; w = w->IsChild() ? LiveWindow(w->parent) : nullptr)
        if (!w->visible) return FALSE;
    return LiveWindow(hwnd) != nullptr;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = LiveWindow(hwnd);
    if (!w || hwnd == WindowSystem().desktop) return FALSE;
    QSize oldClient = w->ClientSize();
    QPoint oldPos = w->rect.topLeft();
    w->rect = QRect(x, y, std::max(width, 0), std::max(height, 0));
    ResizeSurface(*w);
    PlaceWidgets(*w);
    QSize client = w->ClientSize();
    if (repaint) InvalidateClient(*w, QRect(QPoint(0, 0), client), true);
    // Each message goes out only for a real change: moving x from 10 to 30 at the same size sends
    // WM_MOVE alone.
    if (oldPos != w->rect.topLeft()) {
        SendMessage(hwnd, WM_MOVE, 0, PackPoint(w->ClientOrigin()));
    }
    // The size is compared by client area, and the window is checked again because the WM_MOVE
    // handler may have destroyed it.
    if (LiveWindow(hwnd) && client != oldClient) {
        LiveWindow(hwnd)->sizeSent = true;
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(client.width(), client.height()));
    }
    return TRUE;
}
