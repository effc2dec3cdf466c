// Menus built from menu templates: menu bars of top-level windows and their popups, check
// marks and grayed items, and TrackPopupMenu. A chosen item is posted as WM_COMMAND (id, 0)
// to the window the menu belongs to.

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <algorithm>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/test_hooks.h"
#include "platform/win16/qt/window_widget.h"

namespace win16 {

namespace {

struct MenuItem {
    UINT id = 0;
    UINT flags = 0;  // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR, MF_POPUP.
    std::string text;
    HMENU popup = 0;
    QPointer<QAction> action;
};

struct Menu {
    std::vector<MenuItem> items;
    QPointer<QMenu> popupWidget;  // Popups only.
    HWND target = 0;
};

HandleTable<Menu, 9>& Menus() {
    static HandleTable<Menu, 9> table;
    return table;
}

// Only a checked item is checkable for the toolkit, so unchecked items show no empty box.
void ApplyState(MenuItem& item) {
    if (!item.action) return;
    const bool checked = (item.flags & MF_CHECKED) != 0;
    item.action->setCheckable(checked);
    item.action->setChecked(checked);
    item.action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
}

QAction* CommandAction(QWidget* parent, HMENU menu, std::size_t index) {
    MenuItem& item = Menus().Get(menu)->items[index];
    auto* action = new QAction(ToQString(item.text), parent);
    UINT id = item.id;
    QObject::connect(action, &QAction::triggered, action, [menu, id] {
        Menu* m = Menus().Get(menu);
        if (!m) return;
        // The toolkit toggles checkable actions itself; the program decides the marks.
        for (MenuItem& i : m->items)
            if (i.id == id) ApplyState(i);
        if (LiveWindow(m->target)) Post(m->target, WM_COMMAND, static_cast<WPARAM>(id), 0);
    });
    item.action = action;
    ApplyState(item);
    return action;
}

HMENU Build(const MENUITEM_DATA* data, bool popup, const std::string& title) {
    auto menu = std::make_shared<Menu>();
    HMENU handle = Menus().Add(menu);
    if (!handle) return 0;
    if (popup) menu->popupWidget = new QMenu(ToQString(title));
    for (const MENUITEM_DATA* d = data; d && !(d->flags & MF_END); ++d) {
        MenuItem item;
        item.id = d->id;
        item.flags = d->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP);
        item.text = d->text ? d->text : "";
        if ((d->flags & MF_POPUP) && d->popup) item.popup = Build(d->popup, true, item.text);
        menu->items.push_back(item);
        Menu* m = Menus().Get(handle);
        if (!m->popupWidget) continue;
        MenuItem& added = m->items.back();
        if (added.flags & MF_SEPARATOR)
            m->popupWidget->addSeparator();
        else if (added.popup)
            m->popupWidget->addMenu(Menus().Get(added.popup)->popupWidget);
        else
            m->popupWidget->addAction(CommandAction(m->popupWidget, handle, m->items.size() - 1));
    }
    return handle;
}

void SetTarget(HMENU menu, HWND target) {
    Menu* m = Menus().Get(menu);
    if (!m) return;
    m->target = target;
    for (MenuItem& i : m->items)
        if (i.popup) SetTarget(i.popup, target);
}

// The item addressed by command id (searching the popups) or by position.
MenuItem* Find(HMENU menu, UINT item, UINT flags) {
    Menu* m = Menus().Get(menu);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) return item < m->items.size() ? &m->items[item] : nullptr;
    for (MenuItem& i : m->items) {
        if (i.popup) {
            if (MenuItem* found = Find(i.popup, item, flags)) return found;
        } else if (!(i.flags & MF_SEPARATOR) && i.id == item) {
            return &i;
        }
    }
    return nullptr;
}

// A menu bar whose Alt and a mnemonic letter opens the first item with that letter, every
// time; with a menu of the bar open, a letter that none of its items has but items of the bar
// share ("&Object" and "&Options") moves on to the next of them, and round. The toolkit on its
// own hands a shared letter to the items in turn, one per key press however long ago the last
// one was, so Alt and O would open "&Object" one time and "&Options" the next. (Alt itself,
// pressed with a menu open, closes it, as menus do.)
class MenuBar : public QMenuBar {
  public:
    void AddPopup(QMenu* popup) {
        addMenu(popup);
        popup->installEventFilter(this);
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && Open(static_cast<QShortcutEvent*>(event)->key()))
            return true;
        return QMenuBar::event(event);
    }
    // A letter typed in an open menu of the bar.
    bool eventFilter(QObject* watched, QEvent* event) override {
        QMenu* shown = ShownMenu();
        if (event->type() != QEvent::KeyPress || !shown || watched != shown) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier)) return false;
        const QKeySequence letter(key->key() | Qt::AltModifier);
        for (QAction* a : shown->actions())
            if (a->isVisible() && QKeySequence::mnemonic(a->text()) == letter) return false;
        return Open(letter);
    }

  private:
    QMenu* ShownMenu() const {
        QAction* a = activeAction();
        return a && a->menu() && a->menu()->isVisible() ? a->menu() : nullptr;
    }
    bool Open(const QKeySequence& key) {
        std::vector<QAction*> sharing;
        for (QAction* a : actions())
            if (a->isVisible() && !a->isSeparator() && QKeySequence::mnemonic(a->text()) == key)
                sharing.push_back(a);
        if (sharing.empty()) return false;
        QAction* shown = ShownMenu() ? activeAction() : nullptr;
        auto at = std::find(sharing.begin(), sharing.end(), shown);
        QAction* next = at == sharing.end() || at + 1 == sharing.end() ? sharing.front() : at[1];
        if (!next->isEnabled()) return true;
        if (next->menu())
            setActiveAction(next);
        else
            next->trigger();
        return true;
    }
};

}  // namespace

QWidget* CreateMenuBar(HMENU menu, HWND window) {
    Menu* m = Menus().Get(menu);
    if (!m) return nullptr;
    SetTarget(menu, window);
    auto* bar = new MenuBar;
    bar->setNativeMenuBar(false);
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& item = m->items[i];
        if (item.flags & MF_SEPARATOR) continue;
        if (item.popup)
            bar->AddPopup(Menus().Get(item.popup)->popupWidget);
        else
            bar->addAction(CommandAction(bar, menu, i));
    }
    return bar;
}

void MenuDetached(HMENU menu) { SetTarget(menu, 0); }

QAction* MenuAction(HMENU menu, UINT id) {
    MenuItem* item = Find(menu, id, MF_BYCOMMAND);
    return item ? item->action.data() : nullptr;
}

}  // namespace win16

using namespace win16;

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    const MENUITEM_DATA* data = FindMenuResource(name);
    return data ? Build(data, false, "") : 0;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = LiveWindow(hwnd);
    return w && !w->IsChild() ? w->menu : 0;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = Menus().Get(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
    return m->items[static_cast<std::size_t>(position)].popup;
}

BOOL CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* i = Find(menu, item, flags);
    if (!i) return -1;
    BOOL old = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    ApplyState(*i);
    return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* i = Find(menu, item, flags);
    if (!i) return -1;
    BOOL old = i->flags & (MF_GRAYED | MF_DISABLED);
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    ApplyState(*i);
    return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* i = Find(menu, item, flags);
    return i ? i->flags : static_cast<UINT>(-1);
}

void DrawMenuBar(HWND hwnd) {
    if (Window* w = LiveWindow(hwnd); w && w->outer) w->outer->update();
}

BOOL DestroyMenu(HMENU menu) {
    std::shared_ptr<Menu> m = Menus().Remove(menu);
    if (!m) return FALSE;
    for (MenuItem& i : m->items)
        if (i.popup) DestroyMenu(i.popup);
    delete m->popupWidget.data();
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, LPCRECT) {
    Menu* m = Menus().Get(menu);
    Window* w = LiveWindow(owner);
    if (!m || !m->popupWidget || !w) return FALSE;
    QPointer<QMenu> popup = m->popupWidget;
    HWND oldTarget = m->target;
    SetTarget(menu, owner);
    QPoint client = QPoint(x, y) - ClientToScreenPoint(*w, QPoint(0, 0));
    QWidget* from = InputWidget(owner);
    popup->popup(from ? from->mapToGlobal(client) : QPoint(x, y));
    if (TestHarness().hooks) TestHarness().hooks->PopupMenuShown(popup, menu);
    RunLoopUntil([popup] { return !popup || !popup->isVisible(); }, 0);
    if (Menus().Get(menu)) SetTarget(menu, oldTarget);
    return TRUE;
}
