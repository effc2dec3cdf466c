#include "win/resources/resources.h"

#include <cstdio>
#include <cstring>

namespace {

// Filled by the registrations of the resource files during static initialisation, before
// main(); read-only afterwards. A function-local list, so that it exists whichever file's
// registration runs first.
std::vector<WorkbenchResource>& List() {
    static std::vector<WorkbenchResource> list;
    return list;
}

bool SameResource(const WorkbenchResource& r, ResourceKind kind, LPCSTR name, int id) {
    if (r.kind != kind) return false;
    if (!name || !r.name) return !name && !r.name && r.id == id;
    return std::strcmp(r.name, name) == 0;
}

const char* KindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Menu:
            return "menu";
        case ResourceKind::Dialog:
            return "dialog";
        case ResourceKind::Bitmap:
            return "bitmap";
        default:
            return "icon";
    }
}

}  // namespace

ResourceRegistration::ResourceRegistration(LPCSTR name, const MENUITEM_DATA* menu) {
    List().push_back({ResourceKind::Menu, name, 0, menu});
}

ResourceRegistration::ResourceRegistration(int dialogId, const DIALOG_DATA* dialog) {
    List().push_back({ResourceKind::Dialog, nullptr, dialogId, dialog});
}

ResourceRegistration::ResourceRegistration(LPCSTR name, const DIALOG_DATA* dialog) {
    List().push_back({ResourceKind::Dialog, name, 0, dialog});
}

ResourceRegistration::ResourceRegistration(ResourceKind kind, LPCSTR name,
                                           const IMAGE_DATA* image) {
    List().push_back({kind, name, 0, image});
}

const std::vector<WorkbenchResource>& WorkbenchResourceList() { return List(); }

const WorkbenchResource* FindWorkbenchResource(ResourceKind kind, LPCSTR name, int id) {
    for (const WorkbenchResource& r : List()) {
        if (SameResource(r, kind, name, id)) return &r;
    }
    return nullptr;
}

void InstallWorkbenchResources() {
    const std::vector<WorkbenchResource>& list = List();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const WorkbenchResource& r = list[i];
        if (FindWorkbenchResource(r.kind, r.name, r.id) != &r) {
            if (r.name) {
                std::fprintf(stderr, "lumowin: %s resource %s registered twice\n", KindName(r.kind),
                             r.name);
            } else {
                std::fprintf(stderr, "lumowin: %s resource %d registered twice\n", KindName(r.kind),
                             r.id);
            }
        }
        switch (r.kind) {
            case ResourceKind::Menu:
                RegisterMenuResource(r.name, static_cast<const MENUITEM_DATA*>(r.data));
                break;
            case ResourceKind::Dialog:
                if (r.name) {
                    RegisterDialogResource(r.name, static_cast<const DIALOG_DATA*>(r.data));
                } else {
                    RegisterDialogResource(r.id, static_cast<const DIALOG_DATA*>(r.data));
                }
                break;
            case ResourceKind::Bitmap:
                RegisterBitmapResource(r.name, static_cast<const IMAGE_DATA*>(r.data));
                break;
            case ResourceKind::Icon:
                RegisterIconResource(r.name, static_cast<const IMAGE_DATA*>(r.data));
                break;
        }
    }
}
