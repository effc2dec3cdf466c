// The editor window's menu: the "&Object" popup (also the right-button pop-up) and the view
// "&Options". The option items start checked, as a new editor's options are all on. Undo and
// Redo start grayed; the project enables them while it has a step to take back or redo.

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

// One entry a line, as the resource reads.
// clang-format off
const MENUITEM_DATA insertItems[] = {
    {0, CMD_INSERT_SPHERE, "&Sphere", nullptr},
    {0, CMD_INSERT_PLANE, "&Plane", nullptr},
    {0, CMD_INSERT_TUBE, "&Tube", nullptr},
    {0, CMD_INSERT_QUADRIC, "&Quadric", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr},
    {0, CMD_INSERT_LIGHT, "&Light", nullptr},
    {MF_END, 0, nullptr, nullptr},
};

const MENUITEM_DATA booleanItems[] = {
    {0, CMD_AND, "a &AND b", nullptr},
    {0, CMD_AND_NOT, "a &AND NOT b", nullptr},
    {0, CMD_UNLINK, "&Unlink", nullptr},
    {MF_END, 0, nullptr, nullptr},
};

const MENUITEM_DATA objectItems[] = {
    {MF_POPUP, 0, "&Insert", insertItems},
    {0, CMD_DELETE, "&Delete", nullptr},
    {0, CMD_OBJECT_LOAD, "&Load", nullptr},
    {0, CMD_OBJECT_SAVE, "&Save", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr},
    {0, CMD_PARAMETER, "&Parameter", nullptr},
    {0, CMD_TEXTURE, "&Texture", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr},
    {MF_POPUP, 0, "&Boolean", booleanItems},
    {MF_SEPARATOR, 0, nullptr, nullptr},
    {MF_GRAYED, CMD_UNDO, "&Undo\tCtrl+Z", nullptr},
    {MF_GRAYED, CMD_REDO, "&Redo\tCtrl+Y", nullptr},
    {MF_END, 0, nullptr, nullptr},
};

const MENUITEM_DATA perspectiveItems[] = {
    {0, CMD_VIEW_XY, "&XY", nullptr},
    {0, CMD_VIEW_ZY, "Z&Y", nullptr},
    {0, CMD_VIEW_XZ, "X&Z", nullptr},
    {MF_CHECKED, CMD_ZDIV, "&Z Division", nullptr},
    {MF_END, 0, nullptr, nullptr},
};

const MENUITEM_DATA optionItems[] = {
    {MF_POPUP, 0, "&Perspective", perspectiveItems},
    {0, CMD_CAMERA, "&Camera", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr},
    {MF_CHECKED, CMD_GRID, "&Grid", nullptr},
    {MF_CHECKED, CMD_DBLBUF, "&DoubleBuffer", nullptr},
    {MF_END, 0, nullptr, nullptr},
};

}  // namespace

const MENUITEM_DATA EDIT_MENU[] = {
    {MF_POPUP, 0, "&Object", objectItems},
    {MF_POPUP, 0, "&Options", optionItems},
    {MF_END, 0, nullptr, nullptr},
};

// clang-format on
