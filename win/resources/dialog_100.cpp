// Dialog 100 "Distortion": the kind of distortion of a texture layer (off, noise, turbulence)
// and its factor, depth, position, rotation and size.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

// ES_AUTOHSCROLL lets a number longer than the 32-unit box scroll; without it, typing stops at the
// right edge. WS_TABSTOP puts the field in the Tab order. The labels beside the fields leave it
// out, so Tab skips them.
constexpr DWORD EDIT_FIELD = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Table order is also the keyboard order, so a moved line changes where Tab goes. WS_GROUP on
// "Off" opens the radio group and WS_GROUP on the "Factor" label closes it, which keeps automatic
// unchecking and the arrow keys within Off, Noise and Turbulence. Labels and frames have id -1
// because nothing can address them singly. The three columns are 54 units apart: frames at 3, 57
// and 111, fields at 17, 71 and 125. The last frame ends at 111 + 50 = 161, leaving 3 units to the
// dialog's width of 164.
const DIALOGITEM_DATA items[] = {
    // The two untitled frames around "Noise" with "Factor" and "Turbulence" with "Depth".
    {"BUTTON", -1, "", 57, 0, 50, 43, BS_GROUPBOX},
    {"BUTTON", -1, "", 111, 0, 50, 43, BS_GROUPBOX},
    {"BUTTON", IDC_NOISE_OFF, "Off", 7, 6, 37, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", IDC_NOISE_NOISE, "Noise", 60, 6, 39, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", IDC_NOISE_TURB, "Turbulence", 114, 6, 45, 10, BS_AUTORADIOBUTTON},
    {"STATIC", -1, "Factor", 71, 17, 30, 8, SS_LEFT | WS_GROUP},
    {"EDIT", IDC_NOISE_FACTOR, "", 71, 27, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "Depth", 125, 17, 30, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_DEPTH, "", 125, 27, 32, 12, EDIT_FIELD},
    {"BUTTON", -1, "Position", 3, 43, 50, 58, BS_GROUPBOX},
    {"STATIC", -1, "X", 8, 58, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_POS_X, "", 17, 56, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 8, 72, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_POS_Y, "", 17, 70, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 8, 86, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_POS_Z, "", 17, 84, 32, 12, EDIT_FIELD},
    {"BUTTON", -1, "Rotation", 57, 43, 50, 58, BS_GROUPBOX},
    {"STATIC", -1, "X", 62, 58, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_ROT_X, "", 71, 56, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 62, 72, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_ROT_Y, "", 71, 70, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 62, 86, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_ROT_Z, "", 71, 84, 32, 12, EDIT_FIELD},
    {"BUTTON", -1, "Size", 111, 43, 50, 58, BS_GROUPBOX},
    {"STATIC", -1, "X", 116, 58, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_SIZE_X, "", 125, 56, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "Y", 116, 72, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_SIZE_Y, "", 125, 70, 32, 12, EDIT_FIELD},
    {"STATIC", -1, "Z", 116, 86, 8, 8, SS_LEFT},
    {"EDIT", IDC_NOISE_SIZE_Z, "", 125, 84, 32, 12, EDIT_FIELD},
    {"BUTTON", IDC_NOISE_CANCEL, "Cancel", 3, 104, 77, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDC_NOISE_OK, "OK", 84, 104, 77, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// clang-format off
const DIALOG_DATA DIALOG_100 = {100, 23, 164, 121,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                "Distortion", 8, "MS Sans Serif", items, int(std::size(items))};
// clang-format on
