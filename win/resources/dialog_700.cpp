// Dialog 700 "Sphere": position and radius of a sphere. Only the radius's X field is live;
// its Y and Z fields show the size's other components, disabled.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

constexpr DWORD EDIT_FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

const DIALOGITEM_DATA items[] = {
    {"BUTTON", -1, "&Position", 18, 0, 54, 55, BS_GROUPBOX},
    {"STATIC", -1, "X", 21, 13, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_POS_X, "", 30, 11, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 21, 27, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_POS_Y, "", 30, 25, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 21, 41, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_POS_Z, "", 30, 39, 39, 12, EDIT_FIELD},
    {"BUTTON", -1, "&Radius", 103, 0, 54, 55, BS_GROUPBOX},
    {"STATIC", -1, "X", 106, 13, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_SIZE_X, "", 115, 11, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 106, 27, 8, 8, SS_LEFT | WS_DISABLED},
    {"EDIT", IDC_OBJ_SIZE_Y, "", 115, 25, 39, 12, EDIT_FIELD | WS_DISABLED},
    {"STATIC", -1, "Z", 106, 41, 8, 8, SS_LEFT | WS_DISABLED},
    {"EDIT", IDC_OBJ_SIZE_Z, "", 115, 39, 39, 12, EDIT_FIELD | WS_DISABLED},
    {"BUTTON", IDC_OBJ_TEXTURE, "&Texture", 3, 58, 54, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDC_OBJ_CANCEL, "&Cancel", 61, 58, 53, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDC_OBJ_OK, "&OK", 118, 58, 55, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// clang-format off
const DIALOG_DATA DIALOG_700 = {93, 34, 175, 75,
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                "Sphere", 8, "MS Sans Serif", items, int(std::size(items))};
// clang-format on
