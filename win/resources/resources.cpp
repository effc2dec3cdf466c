/*
 * Keeps one constant table of the program's user interface resources and passes its rows to the
 * windowing layer. Lookup and installation both walk the table from the top, and callers get
 * pointers or a span into it instead of copies, so a row's address serves as its identity.
 * Installation uses this to spot duplicates: it looks each row up by its own key and expects the
 * same row back. Since the table is constant, lookups work whether or not installation has run.
 */
#include "win/resources/resources.h"

#include <cstdio>
#include <cstring>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

// The workbench's resources: one row per resource file of this folder. Every row is a constant
// (names and the addresses of the files' data), so the table needs no start-up code and no
// file has to be linked for its side effects.
constexpr WorkbenchResource RESOURCES[] = {
    {ResourceKind::Menu, "MainMenuClass", 0, MAIN_MENU},
    {ResourceKind::Menu, "EditMenuClass", 0, EDIT_MENU},
    {ResourceKind::Menu, "TraceMenuClass", 0, TRACE_MENU},
    {ResourceKind::Accelerators, "EditAccelerators", 0, EDIT_ACCELERATORS},
    {ResourceKind::Dialog, nullptr, DLG_NOISE, &DIALOG_100},
    {ResourceKind::Dialog, nullptr, DLG_TEXTURE, &DIALOG_200},
    {ResourceKind::Dialog, nullptr, DLG_STRIP, &DIALOG_300},
    {ResourceKind::Dialog, nullptr, DLG_OBJECT, &DIALOG_400},
    {ResourceKind::Dialog, nullptr, DLG_COLOR, &DIALOG_500},
    {ResourceKind::Dialog, nullptr, DLG_CAMERA, &DIALOG_600},
    {ResourceKind::Dialog, nullptr, DLG_SPHERE, &DIALOG_700},
    {ResourceKind::Dialog, nullptr, DLG_PLANE, &DIALOG_800},
    {ResourceKind::Dialog, nullptr, DLG_QUADRIC, &DIALOG_900},
    {ResourceKind::Dialog, nullptr, DLG_LIGHT, &DIALOG_1000},
    {ResourceKind::Dialog, nullptr, DLG_RENDER, &DIALOG_1100},
    {ResourceKind::Dialog, nullptr, DLG_RENDER_PROGRESS, &DIALOG_1200},
    {ResourceKind::Bitmap, "ED_MOV_D", 0, &BITMAP_ED_MOV_D},
    {ResourceKind::Bitmap, "ED_MOV_I", 0, &BITMAP_ED_MOV_I},
    {ResourceKind::Bitmap, "ED_MOV_L", 0, &BITMAP_ED_MOV_L},
    {ResourceKind::Bitmap, "ED_MOV_O", 0, &BITMAP_ED_MOV_O},
    {ResourceKind::Bitmap, "ED_MOV_R", 0, &BITMAP_ED_MOV_R},
    {ResourceKind::Bitmap, "ED_MOV_U", 0, &BITMAP_ED_MOV_U},
    {ResourceKind::Bitmap, "ED_ROT_XN", 0, &BITMAP_ED_ROT_XN},
    {ResourceKind::Bitmap, "ED_ROT_XP", 0, &BITMAP_ED_ROT_XP},
    {ResourceKind::Bitmap, "ED_ROT_YN", 0, &BITMAP_ED_ROT_YN},
    {ResourceKind::Bitmap, "ED_ROT_YP", 0, &BITMAP_ED_ROT_YP},
    {ResourceKind::Bitmap, "ED_ROT_ZN", 0, &BITMAP_ED_ROT_ZN},
    {ResourceKind::Bitmap, "ED_ROT_ZP", 0, &BITMAP_ED_ROT_ZP},
    {ResourceKind::Icon, "LUMO_ICON", 0, &ICON_LUMO},
    {ResourceKind::Icon, "LUMO_EDIT_ICON", 0, &ICON_LUMO_EDIT},
    {ResourceKind::Icon, "LUMO_TRACE_ICON", 0, &ICON_LUMO_TRACE},
};

// When both sides have a name, the ids are not compared at all. Names must match in full and in
// case, so "lumo_icon" does not find "LUMO_ICON".
bool SameResource(const WorkbenchResource& r, ResourceKind kind, LPCSTR name, int id) {
    if (r.kind != kind) return false;
    // Numbers count only when neither side has a name. A named key against a numbered row, or the
    // reverse, is a mismatch, and strcmp below never gets a null pointer.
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
        case ResourceKind::Accelerators:
            return "accelerator table";
        // Icon has no case of its own, so a kind added to the enum is reported as an icon until it
        // gets one.
        default:
            return "icon";
    }
}

}  // namespace

std::span<const WorkbenchResource> WorkbenchResourceList() { return RESOURCES; }

// Returns the first match, so the later of two rows with the same key can't be reached through
// here.
const WorkbenchResource* FindWorkbenchResource(ResourceKind kind, LPCSTR name, int id) {
    for (const WorkbenchResource& r : RESOURCES) {
        if (SameResource(r, kind, name, id)) return &r;
    }
    return nullptr;
}

void InstallWorkbenchResources() {
    for (const WorkbenchResource& r : RESOURCES) {
        // If two dialog rows had the number 200, the first would find itself, while the second
        // would find the first and be reported. The message doesn't end the loop: the second row
        // is still handed over below.
        if (FindWorkbenchResource(r.kind, r.name, r.id) != &r) {
            if (r.name) {
                std::fprintf(stderr, "lumowin: %s resource %s registered twice\n", KindName(r.kind),
                             r.name);
            } else {
                std::fprintf(stderr, "lumowin: %s resource %d registered twice\n", KindName(r.kind),
                             r.id);
            }
        }
        // The kind alone tells what the untyped data pointer refers to, so each cast has to agree
        // with the table's pairing of kind and data.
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
            case ResourceKind::Accelerators:
                RegisterAcceleratorResource(r.name, static_cast<const ACCEL*>(r.data));
                break;
        }
    }
}
