/*
 * Checks the resource table as data, without opening a window. The tests reach rows through the
 * lookup and the list, cast a row's data by its kind, and compare menus as text, images cell by
 * cell and dialogs by control number. No installation has to run first, since the table is
 * constant.
 */
#include "win/resources/resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "win/resources/lumodlg.h"
#include "win/workbench.h"

namespace {

// Null for a missing menu, so that the caller can stop with ASSERT_NE before Describe dereferences
// it.
const MENUITEM_DATA* Menu(const char* name) {
    const WorkbenchResource* r = FindWorkbenchResource(ResourceKind::Menu, name);
    return r ? static_cast<const MENUITEM_DATA*>(r->data) : nullptr;
}

// A menu as text: "id text" per command, "-" per separator, "text{...}" per popup.
std::string Describe(const MENUITEM_DATA* items, int depth = 0) {
    std::string out;
    for (int i = 0; items[i].flags != MF_END; ++i) {
        // Ends the walk of a table that lacks its MF_END entry, or of popups nested in a loop: at
        // most 201 entries per level and five levels, depth 0 to 4, are described. The marker in
        // the text then makes the comparison fail.
        if (i > 200 || depth > 4) return out + "<unterminated>";
        const MENUITEM_DATA& item = items[i];
        if (!out.empty()) out += " ";
        if (item.flags & MF_SEPARATOR) {
            out += "-";
        } else if (item.flags & MF_POPUP) {
            out += std::string(item.text) + "{" + Describe(item.popup, depth + 1) + "}";
        } else {
            out += std::to_string(item.id) + " " + item.text;
        }
    }
    return out;
}

TEST(Resources, ProjectMenuHasTheProjectPopupEditorAndTracer) {
    const MENUITEM_DATA* menu = Menu("MainMenuClass");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Describe(menu),
              "&Project{1060 &New 1062 &Open 1063 &Save 1061 &Close 1067 &Hierarchy 1068 &Exit} "
              "1065 &Editor 1066 &Tracer 1069 &Render");
}

TEST(Resources, EveryResourceTheWorkbenchLoadsIsRegisteredOnce) {
    std::vector<std::pair<ResourceKind, std::string>> wanted = {
        {ResourceKind::Menu, "MainMenuClass"},  {ResourceKind::Menu, "EditMenuClass"},
        {ResourceKind::Menu, "TraceMenuClass"}, {ResourceKind::Icon, "LUMO_ICON"},
        {ResourceKind::Icon, "LUMO_EDIT_ICON"}, {ResourceKind::Icon, "LUMO_TRACE_ICON"},
    };
    for (const char* name : STRIP_BITMAP_NAMES) wanted.push_back({ResourceKind::Bitmap, name});
    for (const auto& [kind, name] : wanted) {
        EXPECT_NE(FindWorkbenchResource(kind, name.c_str()), nullptr) << name;
    }
    for (int id : {DLG_NOISE, DLG_TEXTURE, DLG_STRIP, DLG_OBJECT, DLG_COLOR, DLG_CAMERA, DLG_SPHERE,
                   DLG_PLANE, DLG_QUADRIC, DLG_LIGHT, DLG_RENDER, DLG_RENDER_PROGRESS}) {
        EXPECT_NE(FindWorkbenchResource(ResourceKind::Dialog, nullptr, id), nullptr) << id;
    }
    for (const WorkbenchResource& r : WorkbenchResourceList()) {
        // The lookup returns the first match, so a duplicate row gets back an address other than
        // its own.
        EXPECT_EQ(FindWorkbenchResource(r.kind, r.name, r.id), &r)
            << (r.name ? r.name : std::to_string(r.id)) << " registered twice";
    }
}

TEST(Resources, ImagesAreCompleteGridsOfLegendKeys) {
    for (const WorkbenchResource& r : WorkbenchResourceList()) {
        if (r.kind != ResourceKind::Bitmap && r.kind != ResourceKind::Icon) continue;
        SCOPED_TRACE(r.name);
        const auto* image = static_cast<const IMAGE_DATA*>(r.data);
        const int size = r.kind == ResourceKind::Icon ? 32 : 20;
        EXPECT_EQ(image->width, size);
        EXPECT_EQ(image->height, size);
        std::set<char> keys;
        for (int i = 0; i < image->legendCount; ++i) {
            // insert gives false for a key already in the set; a key listed twice would leave its
            // cells' colour ambiguous.
            EXPECT_TRUE(keys.insert(image->legend[i].key).second) << "key twice";
        }
        for (int y = 0; y < image->height; ++y) {
            const std::string row = image->rows[y];
            // The string ends at the row's terminating zero, so a bitmap row one character short
            // gives 19 against 20. A failed assertion leaves the whole test, and later images go
            // unchecked.
            ASSERT_EQ(row.size(), std::size_t(image->width)) << "row " << y;
            for (char c : row) EXPECT_TRUE(keys.count(c)) << "row " << y << " key '" << c << "'";
        }
    }
}

TEST(Resources, DialogControlIdsAreDistinct) {
    for (const WorkbenchResource& r : WorkbenchResourceList()) {
        if (r.kind != ResourceKind::Dialog) continue;
        SCOPED_TRACE(r.name ? r.name : std::to_string(r.id));
        const auto* dialog = static_cast<const DIALOG_DATA*>(r.data);
        std::set<int> ids;
        for (int i = 0; i < dialog->itemCount; ++i) {
            const int id = dialog->items[i].id;
            // Controls numbered -1 may repeat. Another number may occur once per dialog, but two
            // dialogs can share it, as the set starts empty for each.
            if (id != -1) {
                EXPECT_TRUE(ids.insert(id).second) << "id " << id;
            }
        }
    }
}

}  // namespace
