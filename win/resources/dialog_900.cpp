// Dialog 900 "Quadric": position, rotation, size and the ten coefficients of a quadric.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

// One style serves both the nine vector fields and the ten coefficient fields, so a change here
// alters all nineteen.
constexpr DWORD EDIT_FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The upper three frames use the shared object ids, and the coefficients have ids of their own.
// Those do not follow the alphabet: a, b, c are 915, 914, 913, while d, e, f are 902, 905, 908.
// Code must therefore use the named constants and not count up from the first. The letters skip i,
// so a to k makes ten, laid out as three rows of three with k alone in a fourth. Rows are 14 units
// apart, from y = 67 to 109, and the last field ends at 121, inside the frame's bottom edge of 55
// + 69 = 124. The "Parameter" frame has an id where the other frames have -1, so it can be
// addressed.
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
    {"BUTTON", -1, "&Size", 118, 0, 54, 55, BS_GROUPBOX},
    {"STATIC", -1, "X", 121, 13, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_SIZE_X, "", 130, 11, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 121, 27, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_SIZE_Y, "", 130, 25, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 121, 41, 8, 8, SS_LEFT},
    {"EDIT", IDC_OBJ_SIZE_Z, "", 130, 39, 39, 12, EDIT_FIELD},
    {"BUTTON", IDC_QUAD_GROUP, "Parameter", 2, 55, 170, 69, BS_GROUPBOX},
    {"STATIC", -1, "a", 9, 69, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_A, "", 18, 67, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "b", 64, 69, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_B, "", 73, 67, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "c", 118, 69, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_C, "", 127, 67, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "d", 9, 83, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_D, "", 18, 81, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "e", 64, 83, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_E, "", 73, 81, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "f", 118, 83, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_F, "", 127, 81, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "g", 9, 97, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_G, "", 18, 95, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "h", 64, 97, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_H, "", 73, 95, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "j", 118, 97, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_J, "", 127, 95, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "k", 9, 111, 8, 8, SS_LEFT},
    {"EDIT", IDC_QUAD_K, "", 18, 109, 39, 12, EDIT_FIELD},
    {"BUTTON", IDC_OBJ_TEXTURE, "&Texture", 3, 128, 54, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDC_OBJ_CANCEL, "&Cancel", 61, 128, 53, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDC_OBJ_OK, "&OK", 118, 128, 55, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// clang-format off
const DIALOG_DATA DIALOG_900 = {82, 16, 175, 146,
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                "Quadric", 8, "MS Sans Serif", items, int(std::size(items))};
// clang-format on
