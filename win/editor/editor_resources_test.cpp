// The editor's resources as data: the menu "EditMenuClass", the strip's dialog 300 and the
// twelve strip bitmaps.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "win/resources/lumodlg.h"
#include "win/resources/resources.h"
#include "win/workbench.h"

namespace {

// One menu item with the path of popups above it, e.g. "&Object/&Insert".
struct FlatItem {
    // Empty for an entry of the menu bar itself. A popup's own row carries the path above it, not
    // its own text.
    std::string path;
    UINT flags;
    UINT id;
    std::string text;
    bool operator==(const FlatItem&) const = default;
};

// Walks the menu depth first: a popup's row comes out before its contents, and those before the
// next item of its level. The entry with MF_END only closes a level and is never added, so each
// popup's array needs one of its own.
void Flatten(const MENUITEM_DATA* items, const std::string& path, std::vector<FlatItem>* out) {
    for (const MENUITEM_DATA* i = items; !(i->flags & MF_END); ++i) {
        // An entry may have no text, and a std::string must not be built from a null pointer.
        const std::string text = i->text ? i->text : "";
        // MF_POPUP is masked out, so a popup shows flags 0 like a plain item; the rows listed
        // under its path tell them apart.
        out->push_back({path, i->flags & ~UINT(MF_POPUP), i->id, text});
        // At the top level the text alone is the path, which avoids a leading slash: "&Options"
        // first, then "&Options/&Perspective" one level down.
        if (i->flags & MF_POPUP) Flatten(i->popup, path.empty() ? text : path + "/" + text, out);
    }
}

// Lets gtest print a differing row in readable form; flags appear in decimal, so a grayed item
// shows 1.
std::ostream& operator<<(std::ostream& os, const FlatItem& i) {
    return os << i.path << " | " << i.flags << " " << i.id << " \"" << i.text << "\"";
}

TEST(EditorResources, EditMenuItemsTextsAndMarks) {
    const WorkbenchResource* menu = FindWorkbenchResource(ResourceKind::Menu, "EditMenuClass");
    ASSERT_NE(nullptr, menu);
    std::vector<FlatItem> items;
    Flatten(static_cast<const MENUITEM_DATA*>(menu->data), "", &items);
    const std::string O = "&Object", I = "&Object/&Insert", B = "&Object/&Boolean";
    const std::string P = "&Options", V = "&Options/&Perspective";
    // The rows must stand in the order Flatten produces, since they are compared index by index.
    const std::vector<FlatItem> expected = {
        {"", 0, 0, "&Object"},
        {O, 0, 0, "&Insert"},
        {I, 0, 1020, "&Sphere"},
        {I, 0, 1021, "&Plane"},
        {I, 0, 1022, "&Tube"},
        {I, 0, 1023, "&Quadric"},
        {I, MF_SEPARATOR, 0, ""},
        {I, 0, 1024, "&Light"},
        {O, 0, 1033, "&Delete"},
        {O, 0, 1042, "&Load"},
        {O, 0, 1043, "&Save"},
        {O, MF_SEPARATOR, 0, ""},
        {O, 0, 1044, "&Parameter"},
        {O, 0, 1045, "&Texture"},
        {O, MF_SEPARATOR, 0, ""},
        {O, 0, 0, "&Boolean"},
        {B, 0, 1037, "a &AND b"},
        {B, 0, 1038, "a &AND NOT b"},
        {B, 0, 1039, "&Unlink"},
        {O, MF_SEPARATOR, 0, ""},
        {O, MF_GRAYED, 1046, "&Undo\tCtrl+Z"},
        {O, MF_GRAYED, 1047, "&Redo\tCtrl+Y"},
        {"", 0, 0, "&Options"},
        {P, 0, 0, "&Perspective"},
        {V, 0, 1030, "&XY"},
        {V, 0, 1031, "Z&Y"},
        {V, 0, 1032, "X&Z"},
        {V, MF_CHECKED, 1027, "&Z Division"},
        {P, 0, 1036, "&Camera"},
        {P, MF_SEPARATOR, 0, ""},
        {P, MF_CHECKED, 1028, "&Grid"},
        {P, MF_CHECKED, 1029, "&DoubleBuffer"},
    };
    // Fatal, because the loop below indexes both vectors by the expected size.
    ASSERT_EQ(expected.size(), items.size());
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(expected[k], items[k]) << k;
}

TEST(EditorResources, TheKeysOfTheEditorAreThoseItsUndoAndRedoItemsShow) {
    const WorkbenchResource* keys =
        FindWorkbenchResource(ResourceKind::Accelerators, "EditAccelerators");
    ASSERT_NE(nullptr, keys);
    // Plain ints let gtest compare and print the entries, and the byte-sized fVirt shows as a
    // number instead of a character.
    std::vector<std::tuple<int, int, int>> entries;
    // As with the menu, the entry marked ACCEL_END closes the table and is not a key itself.
    for (const ACCEL* a = static_cast<const ACCEL*>(keys->data); !(a->fVirt & ACCEL_END); ++a)
        entries.push_back({a->fVirt, a->key, a->cmd});
    const std::vector<std::tuple<int, int, int>> expected = {{FVIRTKEY | FCONTROL, 'Z', CMD_UNDO},
                                                             {FVIRTKEY | FCONTROL, 'Y', CMD_REDO}};
    EXPECT_EQ(expected, entries);
}

TEST(EditorResources, StripDialogLayout) {
    const WorkbenchResource* found = FindWorkbenchResource(ResourceKind::Dialog, nullptr, 300);
    ASSERT_NE(nullptr, found);
    const DIALOG_DATA& d = *static_cast<const DIALOG_DATA*>(found->data);
    EXPECT_EQ(167, d.cx);
    EXPECT_EQ(31, d.cy);
    EXPECT_EQ(DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER), d.style);
    EXPECT_TRUE(d.caption == nullptr || std::strlen(d.caption) == 0);
    EXPECT_EQ(8, d.pointSize);
    EXPECT_STREQ("MS Sans Serif", d.faceName);
    // Per group the "-" and "+" buttons and the field with their x; rows 2 (turns) and 16
    // (moves).
    struct Group {
        // The three controls of a group share y. In the first group the buttons cover x 3 to 15
        // and 17 to 29, and the field 30 to 54, just short of the next group at 57. These are
        // dialog units, not pixels.
        int minus, plus, field, minusX, plusX, fieldX, y;
    };
    // The field ids do not follow the rows: 304 to 306 are in the upper one, 301 to 303 in the
    // lower.
    const Group groups[] = {
        {307, 308, 304, 3, 17, 30, 2},     {309, 310, 305, 57, 71, 85, 2},
        {311, 312, 306, 112, 126, 140, 2}, {313, 314, 301, 3, 17, 30, 16},
        {315, 316, 302, 57, 71, 85, 16},   {317, 318, 303, 112, 126, 140, 16},
    };
    // Six groups of three. Together with the 18 different ids found below, this rules out both an
    // extra control and a repeated id.
    ASSERT_EQ(18, d.itemCount);
    std::set<int> seen;
    for (const Group& g : groups) {
        for (int id : {g.minus, g.plus, g.field}) {
            SCOPED_TRACE(id);
            const DIALOGITEM_DATA* item = nullptr;
            // Searched by id, so the order of the items in the template is free.
            for (int k = 0; k < d.itemCount; ++k)
                if (d.items[k].id == id) item = &d.items[k];
            ASSERT_NE(nullptr, item);
            seen.insert(id);
            EXPECT_EQ(g.y, item->y);
            if (id == g.field) {
                EXPECT_STREQ("EDIT", item->className);
                EXPECT_EQ(g.fieldX, item->x);
                EXPECT_EQ(24, item->cx);
                EXPECT_EQ(12, item->cy);
                EXPECT_TRUE(item->style & ES_AUTOHSCROLL);
                EXPECT_FALSE(item->style & ES_MULTILINE);
            } else {
                EXPECT_STREQ("BUTTON", item->className);
                EXPECT_EQ(id == g.minus ? g.minusX : g.plusX, item->x);
                EXPECT_EQ(12, item->cx);
                EXPECT_EQ(13, item->cy);
                // The low four bits of a button's style hold one type number, not separate flags,
                // so they are compared as a whole.
                EXPECT_EQ(DWORD(BS_OWNERDRAW), item->style & 0x0F);
            }
        }
    }
    EXPECT_EQ(18u, seen.size());
}

// The sixteen colours a 16-colour bitmap can hold.
bool InSixteenColourPalette(COLORREF c) {
    static const COLORREF palette[] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    // Only an exact match counts: RGB(192, 192, 191) is refused.
    for (COLORREF p : palette)
        if (p == c) return true;
    return false;
}

TEST(EditorResources, TwelveStripBitmapsOfTwentyByTwentyPixels) {
    std::set<std::string> pictures;
    for (const char* name : STRIP_BITMAP_NAMES) {
        SCOPED_TRACE(name);
        const WorkbenchResource* found = FindWorkbenchResource(ResourceKind::Bitmap, name);
        ASSERT_NE(nullptr, found);
        const IMAGE_DATA& image = *static_cast<const IMAGE_DATA*>(found->data);
        ASSERT_EQ(20, image.width);
        ASSERT_EQ(20, image.height);
        std::set<char> keys;
        // No RGB() value has its top byte set, so a corner key missing from the legend leaves a
        // value that fails the ground check.
        COLORREF ground = 0xFFFFFFFF;
        for (int k = 0; k < image.legendCount; ++k) {
            keys.insert(image.legend[k].key);
            if (image.legend[k].key == image.rows[0][0]) ground = image.legend[k].colour;
            EXPECT_TRUE(InSixteenColourPalette(image.legend[k].colour)) << image.legend[k].key;
        }
        std::string picture;
        for (int row = 0; row < 20; ++row) {
            // Fatal, since the corner check reads rows[19][19], and equal row lengths make the
            // joined picture unambiguous.
            ASSERT_EQ(20u, std::strlen(image.rows[row])) << "row " << row;
            for (const char* c = image.rows[row]; *c; ++c)
                EXPECT_TRUE(keys.count(*c)) << "row " << row << " '" << *c << "'";
            picture += image.rows[row];
        }
        // The ground is light grey: the corner pixels show it.
        EXPECT_EQ(RGB(192, 192, 192), ground);
        EXPECT_EQ(image.rows[0][0], image.rows[19][19]);
        // Pictures are compared by their key characters, not their colours; a repeated one would
        // leave the set smaller than 12.
        pictures.insert(picture);
    }
    EXPECT_EQ(12u, pictures.size());  // every button has a picture of its own
}

}  // namespace
