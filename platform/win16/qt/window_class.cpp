// Window classes: RegisterClass, UnregisterClass and GetClassName.

#include "platform/win16/qt/layer.h"

using namespace win16;

ATOM RegisterClass(const WNDCLASS* wc) {
    // A negative cbWndExtra is refused because CreateWindow converts the count to an unsigned size
    // when it allocates the extra bytes.
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbWndExtra < 0) return 0;
    std::string name = wc->lpszClassName;
    if (name.empty() || WindowSystem().classes.count(name)) return 0;
    // Shared ownership lets each window keep its class alive by itself, whatever happens to the
    // table entry.
    auto cls = std::make_shared<WindowClass>();
    cls->name = name;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->cbWndExtra = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    if (wc->lpszMenuName) cls->menuName = ResourceKey(wc->lpszMenuName);
    WindowSystem().classes[name] = cls;
    // The atom only needs to be nonzero and distinct per class.
    return static_cast<ATOM>(0xC000 + WindowSystem().classes.size());
}

// The instance is ignored: a class is found by name alone. Built-in classes have a kind other than
// None and are refused, as are unknown names and classes still in use.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    if (!className) return FALSE;
    auto it = WindowSystem().classes.find(className);
    if (it == WindowSystem().classes.end() || it->second->kind != ControlKind::None) return FALSE;
    // A class stays while windows of it exist.
    for (HWND hwnd : WindowSystem().windows.Handles())
        if (LiveWindow(hwnd) && LiveWindow(hwnd)->cls == it->second) return FALSE;
    // Destroyed windows waiting in the graveyard do not block this; their own shared pointer keeps
    // the class object valid after the entry is gone.
    WindowSystem().classes.erase(it);
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    Window* w = LiveWindow(hwnd);
    if (!w || !w->cls || !buffer || size <= 0) return 0;
    CopyOut(w->cls->name, buffer, size);
    // The length is measured in the buffer after the copy, not taken from the stored name, so a
    // name cut to fit reports what arrived.
    return static_cast<int>(std::strlen(buffer));
}

namespace win16 {

// Fills the same table as RegisterClass but without its duplicate check, so an entry of the same
// name is replaced. The kind set here is what later tells CreateWindow and the frame code how to
// treat the window.
void RegisterBuiltInClasses() {
    struct BuiltIn {
        const char* name;
        WNDPROC proc;
        ControlKind kind;
        void (*createWidget)(Window&);  // None for a dialog: a frame and a surface, as others.
    };
    const BuiltIn builtIns[] = {
        {"BUTTON", ButtonProc, ControlKind::Button, CreateButtonWidget},
        {"EDIT", EditProc, ControlKind::Edit, CreateEditWidget},
        {"STATIC", StaticProc, ControlKind::Static, CreateStaticWidget},
        {"COMBOBOX", ComboProc, ControlKind::ComboBox, CreateComboWidget},
        {"LumoDialog", DialogWindowProc, ControlKind::Dialog, nullptr},
    };
    for (const BuiltIn& b : builtIns) {
        auto cls = std::make_shared<WindowClass>();
        cls->name = b.name;
        cls->proc = b.proc;
        cls->kind = b.kind;
        cls->createWidget = b.createWidget;
        // Dialogs keep 30 extra bytes for their procedures' own use.
        cls->cbWndExtra = b.kind == ControlKind::Dialog ? 30 : 0;
        WindowSystem().classes[b.name] = cls;
    }
}

}  // namespace win16
