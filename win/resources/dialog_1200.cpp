// Dialog 1200 "Rendering": the progress of a render to file, lines done and time left, and
// "&Stop", which ends it with a picture lumo -c continues. It stays open beside the workbench.

#include <iterator>

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

const DIALOGITEM_DATA items[] = {
    {"STATIC", IDC_PROGRESS_LINES, "", 6, 6, 140, 8, SS_LEFT},
    {"STATIC", IDC_PROGRESS_LEFT, "", 6, 18, 140, 8, SS_LEFT},
    {"BUTTON", IDC_PROGRESS_STOP, "&Stop", 93, 32, 53, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// clang-format off
const DIALOG_DATA DIALOG_1200 = {120, 60, 152, 50,
                                 WS_POPUP | WS_CAPTION,
                                 "Rendering", 8, "MS Sans Serif", items, int(std::size(items))};
// clang-format on
