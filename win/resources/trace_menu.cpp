// The tracer window's menu: one popup with the trace, stop, save and close commands, and
// after them the live picture.

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

const MENUITEM_DATA pictureItems[] = {
    {0, CMD_TRACE, "&Trace", nullptr},   {0, CMD_STOP, "&Stop", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr}, {0, CMD_SAVE_TGA, "Save &as TGA", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr}, {0, CMD_TRACE_CLOSE, "&Close", nullptr},
    {MF_SEPARATOR, 0, nullptr, nullptr}, {0, CMD_LIVE_TRACE, "&Live", nullptr},
    {MF_END, 0, nullptr, nullptr},
};

}  // namespace

const MENUITEM_DATA TRACE_MENU[] = {
    {MF_POPUP, 0, "&Picture", pictureItems},
    {MF_END, 0, nullptr, nullptr},
};
