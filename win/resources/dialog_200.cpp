// Dialog 200 "Texture": one texture layer of an object at a time, with its function, colour
// table preview, shading numbers and texture space, and the buttons that step through, load,
// save and reset the object's layers.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

// Shared by the number fields of all the panels. The horizontal scrolling matters because the
// boxes are only 32 or 39 units wide and would otherwise refuse further characters.
constexpr DWORD EDIT_FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// This constant is a style and is separate from the "BUTTON" string, which names the window class
// and also serves for frames and radio buttons. "&OK" spells out its own style because it has to
// be the default button, the one Enter presses.
constexpr DWORD BUTTON = BS_PUSHBUTTON | WS_TABSTOP;

// Keep each label directly before its field: a static control cannot take the focus, so its Alt
// key passes to the next control that can. Alt+E on "R&efraction" thus lands in
// IDC_TEX_REFRACTION. The two "Modifies" radio buttons form one group, closed by WS_GROUP on the
// "Color" frame. The function list's height of 109 is that of the opened list, not of the closed
// box, so it may overlap the fields below. IDC_TEX_PREVIEW is an untitled frame but has an id,
// unlike the other frames, so it can be found. "<<" and ">>" fill one button column: 25 + 2 + 25 =
// 52 units, the width of "&Save".
const DIALOGITEM_DATA items[] = {
    {"BUTTON", -1, "Modifies", 4, 0, 105, 25, BS_GROUPBOX},
    {"BUTTON", IDC_TEX_MOD_COLOR, "Color", 9, 11, 44, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", IDC_TEX_MOD_NORMAL, "Normale", 60, 11, 40, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", -1, "Color", 4, 25, 105, 58, BS_GROUPBOX | WS_GROUP},
    {"BUTTON", IDC_TEX_PREVIEW, "", 9, 32, 96, 32, BS_GROUPBOX},
    {"BUTTON", IDC_TEX_COLORTABLE, "&Colortable", 9, 67, 96, 13, BUTTON},
    {"BUTTON", -1, "Texture", 112, 0, 83, 83, BS_GROUPBOX},
    {"STATIC", -1, "&Function", 118, 12, 40, 8, SS_LEFT},
    {"COMBOBOX", IDC_TEX_FUNCTION, "", 118, 23, 71, 109,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"STATIC", -1, "&Reflection", 118, 40, 38, 8, SS_LEFT},
    {"EDIT", IDC_TEX_REFLECTION, "", 157, 38, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "R&efraction", 118, 54, 38, 8, SS_LEFT},
    {"EDIT", IDC_TEX_REFRACTION, "", 157, 52, 32, 12, EDIT_FIELD},
    {"BUTTON", IDC_TEX_DISTORTION, "&Distortion", 118, 67, 71, 13, BUTTON},
    {"BUTTON", -1, "Shading", 198, 0, 75, 83, BS_GROUPBOX},
    {"STATIC", -1, "Amb&ient", 201, 13, 29, 8, SS_LEFT},
    {"EDIT", IDC_TEX_AMBIENT, "", 231, 11, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "&Difuse", 201, 27, 29, 8, SS_LEFT},
    {"EDIT", IDC_TEX_DIFFUSE, "", 231, 25, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "&Wideness", 201, 41, 29, 8, SS_LEFT},
    {"EDIT", IDC_TEX_WIDENESS, "", 231, 39, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "&Phong", 201, 55, 29, 8, SS_LEFT},
    {"EDIT", IDC_TEX_PHONG, "", 231, 53, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "P&h-Wide", 201, 69, 29, 8, SS_LEFT},
    {"EDIT", IDC_TEX_PH_WIDE, "", 231, 67, 39, 12, EDIT_FIELD},
    {"BUTTON", -1, "Position", 4, 83, 52, 57, BS_GROUPBOX},
    {"STATIC", -1, "X", 7, 98, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_POS_X, "", 14, 96, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 7, 112, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_POS_Y, "", 14, 110, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 7, 126, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_POS_Z, "", 14, 124, 39, 12, EDIT_FIELD},
    {"BUTTON", -1, "Rotation", 58, 83, 51, 57, BS_GROUPBOX},
    {"STATIC", -1, "X", 61, 98, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_ROT_X, "", 68, 96, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 61, 112, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_ROT_Y, "", 68, 110, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 61, 126, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_ROT_Z, "", 68, 124, 39, 12, EDIT_FIELD},
    {"BUTTON", -1, "Size", 112, 83, 52, 57, BS_GROUPBOX},
    {"STATIC", -1, "X", 115, 98, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_SIZE_X, "", 122, 96, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 115, 112, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_SIZE_Y, "", 122, 110, 39, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 115, 126, 6, 8, SS_LEFT},
    {"EDIT", IDC_TEX_SIZE_Z, "", 122, 124, 39, 12, EDIT_FIELD},
    {"BUTTON", IDC_TEX_SAVE, "&Save", 166, 87, 52, 14, BUTTON},
    {"BUTTON", IDC_TEX_LOAD, "&Load", 166, 103, 52, 14, BUTTON},
    {"BUTTON", IDC_TEX_PREV, "<<", 166, 119, 25, 21, BUTTON},
    {"BUTTON", IDC_TEX_NEXT, ">>", 193, 119, 25, 21, BUTTON},
    {"BUTTON", IDC_TEX_NEW, "New", 220, 87, 52, 14, BUTTON},
    {"BUTTON", IDC_TEX_CANCEL, "&Cancel", 220, 103, 52, 14, BUTTON},
    {"BUTTON", IDC_TEX_OK, "&OK", 220, 119, 52, 21, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// Placed relative to the screen (absolute alignment), not to its owner.
}  // namespace

// clang-format off
const DIALOG_DATA DIALOG_200 = {46, 40, 276, 143,
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_ABSALIGN,
                                "Texture", 8, "MS Sans Serif", items, int(std::size(items))};
// clang-format on
