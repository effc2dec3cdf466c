// MainMenuClass, the project window's menu: the "&Project" popup and the "&Editor" and
// "&Tracer" items of the menu bar, then "&Render" (the scene rendered to a picture file).
// "&Hierarchy" opens the object hierarchy window.

#include "win/resources/lumodlg.h"
#include "win/resources/resource_data.h"

namespace {

const MENUITEM_DATA projectItems[] = {
    {0, CMD_PROJECT_NEW, "&New", nullptr},
    {0, CMD_PROJECT_OPEN, "&Open", nullptr},
    {0, CMD_PROJECT_SAVE, "&Save", nullptr},
    {0, CMD_PROJECT_CLOSE, "&Close", nullptr},
    {0, CMD_PROJECT_HIERARCHY, "&Hierarchy", nullptr},
    {0, CMD_PROJECT_EXIT, "&Exit", nullptr},
    {MF_END, 0, nullptr, nullptr},
};

}  // namespace

const MENUITEM_DATA MAIN_MENU[] = {
    {MF_POPUP, 0, "&Project", projectItems},
    {0, CMD_PROJECT_EDITOR, "&Editor", nullptr},
    {0, CMD_PROJECT_TRACER, "&Tracer", nullptr},
    {0, CMD_PROJECT_RENDER, "&Render", nullptr},
    {MF_END, 0, nullptr, nullptr},
};
