// Dialog 300: the editor's move/rotate strip, a bordered child without caption. The upper row
// turns the view (fields 304..306), the lower row moves it (fields 301..303); each field has
// its "-" and "+" owner-drawn button to the left.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

// One entry a line, as the resource reads.
// clang-format off
constexpr DWORD BUTTON = BS_OWNERDRAW;
constexpr DWORD FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

const DIALOGITEM_DATA items[] = {
    {"BUTTON", IDC_STRIP_ROT_XP, "", 3, 2, 12, 13, BUTTON},
    {"BUTTON", IDC_STRIP_ROT_XN, "", 17, 2, 12, 13, BUTTON},
    {"EDIT", IDC_STRIP_ROT_X, "", 30, 2, 24, 12, FIELD},
    {"BUTTON", IDC_STRIP_ROT_YP, "", 57, 2, 12, 13, BUTTON},
    {"BUTTON", IDC_STRIP_ROT_YN, "", 71, 2, 12, 13, BUTTON},
    {"EDIT", IDC_STRIP_ROT_Y, "", 85, 2, 24, 12, FIELD},
    {"BUTTON", IDC_STRIP_ROT_ZP, "", 112, 2, 12, 13, BUTTON},
    {"BUTTON", IDC_STRIP_ROT_ZN, "", 126, 2, 12, 13, BUTTON},
    {"EDIT", IDC_STRIP_ROT_Z, "", 140, 2, 24, 12, FIELD},
    {"BUTTON", IDC_STRIP_MOV_L, "", 3, 16, 12, 13, BUTTON},
    {"BUTTON", IDC_STRIP_MOV_R, "", 17, 16, 12, 13, BUTTON},
    {"EDIT", IDC_STRIP_POS_X, "", 30, 16, 24, 12, FIELD},
    {"BUTTON", IDC_STRIP_MOV_U, "", 57, 16, 12, 13, BUTTON},
    {"BUTTON", IDC_STRIP_MOV_D, "", 71, 16, 12, 13, BUTTON},
    {"EDIT", IDC_STRIP_POS_Y, "", 85, 16, 24, 12, FIELD},
    {"BUTTON", IDC_STRIP_MOV_I, "", 112, 16, 12, 13, BUTTON},
    {"BUTTON", IDC_STRIP_MOV_O, "", 126, 16, 12, 13, BUTTON},
    {"EDIT", IDC_STRIP_POS_Z, "", 140, 16, 24, 12, FIELD},
};

}  // namespace

const DIALOG_DATA DIALOG_300 = {0,  0, 167, 31, WS_CHILD | WS_VISIBLE | WS_BORDER, "", 8,
                                "MS Sans Serif", items, int(std::size(items))};

// clang-format on
