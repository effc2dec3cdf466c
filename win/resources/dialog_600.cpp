// Dialog 600 "Camera": camera position, rotation and aspect ratio. No command opens it.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

// The fields are 39 units wide, and longer numbers scroll inside them instead of being cut off
// while typing.
constexpr DWORD EDIT_FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The ids are those of the other object dialogs, so a field keeps its number from one dialog to
// the next; only IDC_OBJ_ASPECT is particular to this one. The Alt keys sit on the frame titles: a
// frame takes no focus, so Alt+P goes on to the X field that follows it. The aspect field has no
// label of its own and relies on its frame's title.
const DIALOGITEM_DATA items[] = {
    {"BUTTON", -1, "&Position", 3, 0, 54, 55, BS_GROUPBOX},
    {"STATIC", -1, "X", 6, 13, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_POS_X, "", 15, 11, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 6, 27, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_POS_Y, "", 15, 25, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 6, 41, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_POS_Z, "", 15, 39, 39, 12, EDIT_FIELD},
    {"BUTTON", -1, "&Rotation", 61, 0, 54, 55, BS_GROUPBOX},
    {"STATIC", -1, "X", 64, 13, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_ROT_X, "", 73, 11, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 64, 27, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_ROT_Y, "", 73, 25, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 64, 41, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_ROT_Z, "", 73, 39, 39, 12, EDIT_FIELD},
    {"BUTTON", -1, "Aspect-Ratio", 118, 0, 54, 55, BS_GROUPBOX},
    {"EDIT", IDC_OBJ_ASPECT, "", 125, 11, 39, 12, EDIT_FIELD},
    {"BUTTON", IDC_OBJ_CANCEL, "&Cancel", 61, 58, 53, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDC_OBJ_OK, "&OK", 118, 58, 55, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// clang-format off
const DIALOG_DATA DIALOG_600 = {95, 50, 175, 75,
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                "Camera", 8, "MS Sans Serif", items, int(std::size(items))};
// clang-format on
