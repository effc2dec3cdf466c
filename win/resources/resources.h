#pragma once

// The workbench's resources (menus, dialog templates, bitmaps, icons) are plain C++ data, one
// file per resource in this folder, in the layer's data structs of platform/win16/win16.h
// (MENUITEM_DATA, DIALOG_DATA, IMAGE_DATA). Each file registers its resource with a
// file-scope ResourceRegistration; StartWorkbench hands every registered resource to the
// layer (InstallWorkbenchResources) before it creates the first window.
//
// Adding a resource: create win/resources/<kind>_<name>.cpp, e.g. dialog_200.cpp:
//
//     #include <iterator>
//     #include "win/lumodlg.h"
//     #include "win/resources/resources.h"
//     namespace {
//     const DIALOGITEM_DATA items[] = {
//         {"BUTTON", IDC_TEX_OK, "&OK", 220, 119, 52, 21, BS_DEFPUSHBUTTON | WS_TABSTOP},
//         ...
//     };
//     const DIALOG_DATA dialog = {46, 40, 276, 143, WS_POPUP | WS_CAPTION | DS_MODALFRAME |
//                                 DS_ABSALIGN, "Texture", 8, "MS Sans Serif", items,
//                                 int(std::size(items))};
//     const ResourceRegistration registration(DLG_TEXTURE, &dialog);
//     }  // namespace
//
// Menus register by name with a MENUITEM_DATA array, bitmaps and icons by name with an
// IMAGE_DATA and ResourceKind::Bitmap or ResourceKind::Icon. The data must be static (the
// layer keeps the pointers). The folder's CMakeLists globs its .cpp files and links them
// whole into every program, so a new file needs no other change; a second registration under
// the same kind and name is a mistake that InstallWorkbenchResources reports on stderr.

#include <vector>

#include "platform/win16/win16.h"

enum class ResourceKind { Menu, Dialog, Bitmap, Icon };

struct WorkbenchResource {
    ResourceKind kind;
    LPCSTR name;  // null for a dialog template registered by number
    int id;       // the template number of a numbered dialog, else 0
    const void* data;
};

class ResourceRegistration {
  public:
    ResourceRegistration(LPCSTR name, const MENUITEM_DATA* menu);
    ResourceRegistration(int dialogId, const DIALOG_DATA* dialog);
    ResourceRegistration(LPCSTR name, const DIALOG_DATA* dialog);
    ResourceRegistration(ResourceKind kind, LPCSTR name, const IMAGE_DATA* image);
};

// Every resource registered so far, in registration order.
const std::vector<WorkbenchResource>& WorkbenchResourceList();

// The registered resource of that kind and name (or dialog number), null when there is none.
const WorkbenchResource* FindWorkbenchResource(ResourceKind kind, LPCSTR name, int id = 0);

// Hands every registered resource to the layer.
void InstallWorkbenchResources();
