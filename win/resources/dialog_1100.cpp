// Dialog 1100 "Render to file": the picture's width and height, its antialiasing (n x n rays a
// pixel) and the file (PNG or TGA by its ending). The project window's "&Render" opens it.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

constexpr DWORD EDIT_FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

const DIALOGITEM_DATA items[] = {
    {"STATIC", -1, "&Width", 6, 8, 50, 8, SS_LEFT},
    {"EDIT", IDC_RENDER_WIDTH, "", 60, 6, 40, 12, EDIT_FIELD},
    {"STATIC", -1, "&Height", 6, 24, 50, 8, SS_LEFT},
    {"EDIT", IDC_RENDER_HEIGHT, "", 60, 22, 40, 12, EDIT_FIELD},
    {"STATIC", -1, "&Antialiasing", 6, 40, 50, 8, SS_LEFT},
    {"EDIT", IDC_RENDER_SAMPLES, "", 60, 38, 40, 12, EDIT_FIELD},
    {"STATIC", -1, "&File", 6, 56, 50, 8, SS_LEFT},
    {"EDIT", IDC_RENDER_FILE, "", 60, 54, 130, 12, EDIT_FIELD},
    {"BUTTON", IDC_RENDER_CANCEL, "&Cancel", 80, 74, 53, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDC_RENDER_OK, "&OK", 137, 74, 53, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// clang-format off
const DIALOG_DATA DIALOG_1100 = {95, 50, 196, 92,
                                 WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                 "Render to file", 8, "MS Sans Serif", items, int(std::size(items))};
// clang-format on
