#pragma once

// The workbench's resources (menus, accelerator tables, dialog templates, bitmaps, icons) are
// plain C++ data, one file per resource in this folder, in the layer's data structs of
// platform/win16/win16.h (MENUITEM_DATA, ACCEL, DIALOG_DATA, IMAGE_DATA). One table in
// resources.cpp lists them all; StartWorkbench hands every resource of it to the layer
// (InstallWorkbenchResources) before it creates the first window.
//
// Adding a resource: create win/resources/<kind>_<name>.cpp holding one object named for the
// file, e.g. dialog_200.cpp:
//
//     #include <iterator>
//     #include "win/resources/lumodlg.h"
//     #include "win/resources/resource_data.h"
//     namespace {
//     const DIALOGITEM_DATA items[] = {
//         {"BUTTON", IDC_TEX_OK, "&OK", 220, 119, 52, 21, BS_DEFPUSHBUTTON | WS_TABSTOP},
//         ...
//     };
//     }  // namespace
//     const DIALOG_DATA DIALOG_200 = {46, 40, 276, 143, WS_POPUP | WS_CAPTION | DS_MODALFRAME |
//                                     DS_ABSALIGN, "Texture", 8, "MS Sans Serif", items,
//                                     int(std::size(items))};
//
// declare it in resource_data.h and add its row to the table: dialog templates by number,
// menus, accelerator tables, bitmaps and icons by name. The data must be static (the layer keeps
// the pointers). The folder's CMakeLists builds every .cpp file of it; a second row of the same
// kind and name is a mistake that InstallWorkbenchResources reports on stderr.

#include <span>

#include "platform/win16/win16.h"

enum class ResourceKind { Menu, Dialog, Bitmap, Icon, Accelerators };

struct WorkbenchResource {
    ResourceKind kind;
    LPCSTR name;  // null for a dialog template registered by number
    int id;       // the template number of a numbered dialog, else 0
    const void* data;
};

// Every resource of the table, in its order.
std::span<const WorkbenchResource> WorkbenchResourceList();

// The resource of that kind and name (or dialog number), null when there is none.
const WorkbenchResource* FindWorkbenchResource(ResourceKind kind, LPCSTR name, int id = 0);

// Hands every resource of the table to the layer.
void InstallWorkbenchResources();
