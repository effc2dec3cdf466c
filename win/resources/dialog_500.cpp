// Dialog 500 "Colortable": the colour strip of a colour table with its stop markers, the
// transparency ramp with the current stop's marker, the current stop's swatch and numbers, the
// mouse modes and the buttons.
//
// The strips, bands and the swatch come first: the dialog's mouse handling asks which child
// lies under the pointer, and where a strip and its band overlap the strip must win.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

constexpr DWORD EDIT_FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD BUTTON = BS_PUSHBUTTON | WS_TABSTOP;

const DIALOGITEM_DATA items[] = {
    {"BUTTON", IDC_COLOR_STRIP, "", 4, 6, 127, 26, BS_GROUPBOX},
    {"BUTTON", IDC_COLOR_MARKERS, "", 1, 29, 133, 10, BS_GROUPBOX},
    {"BUTTON", IDC_COLOR_ALPHA_STRIP, "", 4, 43, 127, 26, BS_GROUPBOX},
    {"BUTTON", IDC_COLOR_ALPHA_MARKERS, "", 1, 66, 133, 10, BS_GROUPBOX},
    {"BUTTON", IDC_COLOR_SWATCH, "", 4, 78, 23, 48, BS_GROUPBOX},
    {"STATIC", -1, "0", 3, 2, 6, 8, SS_LEFT},
    {"STATIC", -1, ".5", 63, 2, 8, 8, SS_LEFT},
    {"STATIC", -1, "1", 128, 2, 6, 8, SS_LEFT},
    {"STATIC", -1, "Alpha", 3, 39, 20, 8, SS_LEFT},
    {"STATIC", -1, "R", 136, 5, 6, 8, SS_LEFT},
    {"EDIT", IDC_COLOR_R, "", 143, 3, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "G", 136, 23, 6, 8, SS_LEFT},
    {"EDIT", IDC_COLOR_G, "", 143, 21, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "B", 136, 40, 6, 8, SS_LEFT},
    {"EDIT", IDC_COLOR_B, "", 143, 38, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "A", 136, 58, 6, 8, SS_LEFT},
    {"EDIT", IDC_COLOR_A, "", 143, 56, 32, 12, EDIT_FIELD},
    {"BUTTON", -1, "Functions", 30, 78, 59, 48, BS_GROUPBOX},
    {"BUTTON", MODE_MOVE, "Move", 34, 89, 52, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", MODE_INSERT, "Insert", 34, 101, 47, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", MODE_DELETE, "Delete", 34, 113, 45, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", IDC_COLOR_MIX, "Mix", 93, 82, 40, 14, BUTTON | WS_GROUP},
    {"BUTTON", IDC_COLOR_NEW, "New", 135, 82, 40, 14, BUTTON},
    {"BUTTON", IDC_COLOR_LOAD, "&Load", 93, 97, 40, 14, BUTTON},
    {"BUTTON", IDC_COLOR_SAVE, "&Save", 135, 97, 40, 14, BUTTON},
    {"BUTTON", IDC_COLOR_CANCEL, "&Cancel", 93, 112, 40, 14, BUTTON},
    {"BUTTON", IDC_COLOR_OK, "&OK", 135, 112, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// clang-format off
const DIALOG_DATA DIALOG_500 = {46, 20, 178, 128,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                "Colortable", 8, "MS Sans Serif", items, int(std::size(items))};
// clang-format on
