// The COMBOBOX class as a drop-down list: items with a text and a long of item data, the
// CB_* messages, CBN_SELCHANGE when the user picks an item and CBN_KILLFOCUS (4) when the
// box loses the focus, once per loss (focus_notice.h).

#include <QComboBox>

#include "platform/win16/qt/focus_notice.h"

namespace win16 {

namespace {

// Runs a drop-down list by translating window messages into calls on a toolkit combo box.
// CreateComboWidget builds the box and stores it in the window's control data; ComboProc fetches
// it from there and reads or changes it directly, so the items, their data and the selection live
// only in the toolkit widget. User picks travel the other way, from the box's signal to the parent
// window. The guarded pointer turns null if the toolkit destroys the box, and messages then go to
// DefWindowProc.
struct ComboData : FocusReportingData {
    ComboData() : FocusReportingData(CBN_KILLFOCUS) {}
    QPointer<QComboBox> box;
};

ComboData* Data(Window& w) { return dynamic_cast<ComboData*>(w.control.get()); }

// Indices arrive in a 16-bit word; 0xFFFF is -1.
int Index(WPARAM wParam) { return wParam == 0xFFFF ? -1 : static_cast<int>(wParam); }

// Returns the index where the item really landed. A sorted insert ignores the requested position
// and goes after equal texts, ignoring case: "b" added to "a", "B", "c" lands at 2. Otherwise a
// position outside the list, such as -1, appends.
int Insert(QComboBox* box, int at, const QString& text, bool sorted) {
    if (sorted) {
        at = 0;
        while (at < box->count() &&
               QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0)
            ++at;
    } else if (at < 0 || at > box->count()) {
        at = box->count();
    }
    // Item data starts at 0, so CB_GETITEMDATA has a number to return before the program sets one.
    box->insertItem(at, text, QVariant::fromValue<qlonglong>(0));
    return at;
}

// Searches from the item after start and wraps round, testing start itself last: with three items
// and start 1 the order is 2, 0, 1. A start of -1 begins at item 0.
int Find(QComboBox* box, int start, const QString& prefix) {
    int n = box->count();
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        if (box->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
    }
    return CB_ERR;
}

}  // namespace

void CreateComboWidget(Window& w) {
    QWidget* parent = ControlParentWidget(w);
    auto* box = new FocusReportingWidget<QComboBox>(w.hwnd, CBN_SETFOCUS, parent);
    box->setEditable(false);
    // This must read the height before it is cut down to the closed box below. A height of 100
    // allows 6 rows, and a very small one still allows 1.
    box->setMaxVisibleItems(std::max(1, w.rect.height() / 16));
    HWND hwnd = w.hwnd;
    // The toolkit emits activated only for a choice by the user, so CB_SETCURSEL sends no
    // CBN_SELCHANGE. The handler keeps the handle and looks the window up again, since it may be
    // gone by then.
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box, [hwnd](int) {
        if (Window* again = LiveWindow(hwnd)) NotifyParent(*again, CBN_SELCHANGE);
    });
    BindWidget(box, w.hwnd);
    // The window is as high as the closed box; the template's height is that of the list.
    w.rect.setHeight(std::min(w.rect.height(), box->sizeHint().height()));
    auto data = std::make_unique<ComboData>();
    data->box = box;
    w.control = std::move(data);
    w.outer = box;
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = LiveWindow(hwnd);
    ComboData* d = w ? Data(*w) : nullptr;
    if (!d || !d->box) return DefWindowProc(hwnd, message, wParam, lParam);
    QComboBox* box = d->box;
    bool sorted = (w->style & CBS_SORT) != 0;
    auto valid = [box](int i) { return i >= 0 && i < box->count(); };
    if (FocusReportingMessage(*w, message, wParam)) return 0;
    switch (message) {
        case CB_ADDSTRING:
            return Insert(box, -1, ToQString(reinterpret_cast<LPCSTR>(lParam)), sorted);
        case CB_INSERTSTRING:
            // An explicit position is honoured even in a CBS_SORT box.
            return Insert(box, Index(wParam), ToQString(reinterpret_cast<LPCSTR>(lParam)), false);
        case CB_DELETESTRING:
            if (!valid(Index(wParam))) return CB_ERR;
            box->removeItem(Index(wParam));
            return box->count();
        case CB_GETCOUNT:
            return box->count();
        case CB_GETCURSEL:
            return box->currentIndex() < 0 ? CB_ERR : box->currentIndex();
        case CB_SETCURSEL: {
            int i = Index(wParam);
            // An invalid index clears the selection. Clearing on purpose with -1 therefore also
            // returns CB_ERR.
            box->setCurrentIndex(valid(i) ? i : -1);
            return valid(i) ? i : CB_ERR;
        }
        case CB_GETLBTEXT: {
            int i = Index(wParam);
            if (!valid(i) || !lParam) return CB_ERR;
            std::string text = ToUtf8(box->itemText(i));
            std::memcpy(reinterpret_cast<LPSTR>(lParam), text.c_str(), text.size() + 1);
            return static_cast<LRESULT>(text.size());
        }
        case CB_GETLBTEXTLEN: {
            int i = Index(wParam);
            // Counts UTF-8 bytes without the terminator; CB_GETLBTEXT writes one byte more.
            return valid(i) ? static_cast<LRESULT>(ToUtf8(box->itemText(i)).size()) : CB_ERR;
        }
        case CB_RESETCONTENT:
            box->clear();
            return CB_OKAY;
        case CB_FINDSTRING:
            return box->count()
                       ? Find(box, Index(wParam), ToQString(reinterpret_cast<LPCSTR>(lParam)))
                       : CB_ERR;
        case CB_SELECTSTRING: {
            if (!box->count()) return CB_ERR;
            int i = Find(box, Index(wParam), ToQString(reinterpret_cast<LPCSTR>(lParam)));
            // Without a match the current selection stays as it was.
            if (i != CB_ERR) box->setCurrentIndex(i);
            return i;
        }
        case CB_GETITEMDATA: {
            int i = Index(wParam);
            return valid(i) ? static_cast<LRESULT>(box->itemData(i).toLongLong()) : CB_ERR;
        }
        case CB_SETITEMDATA: {
            int i = Index(wParam);
            if (!valid(i)) return CB_ERR;
            box->setItemData(i, QVariant::fromValue<qlonglong>(lParam));
            return CB_OKAY;
        }
        case CB_SHOWDROPDOWN:
            if (wParam)
                box->showPopup();
            else
                box->hidePopup();
            return TRUE;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace win16
