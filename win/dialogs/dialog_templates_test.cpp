// The templates of the parameter dialogs against what their procedures rely on: every field a
// procedure reads is an edit control of the template's field size, the buttons it handles are
// there, OK is the one default button, labels stand left of their fields and radio groups are
// closed off, so that the auto radio buttons of one group clear each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/resources/lumodlg.h"
#include "win/resources/resources.h"

namespace {

// Null when no dialog resource has that id, so each test asserts the result before reading it. The
// cast relies on a Dialog resource's data pointing at a DIALOG_DATA.
const DIALOG_DATA* Template(int id) {
    const WorkbenchResource* r = FindWorkbenchResource(ResourceKind::Dialog, nullptr, id);
    return r ? static_cast<const DIALOG_DATA*>(r->data) : nullptr;
}

// The first item with that id in template order, or null. The pointer leads into t->items itself,
// which lets RadioGroupsAreClosed turn it back into an index.
const DIALOGITEM_DATA* Item(const DIALOG_DATA* t, int id) {
    for (int i = 0; i < t->itemCount; ++i) {
        if (t->items[i].id == id) return &t->items[i];
    }
    return nullptr;
}

// Goes through std::string because == on two C strings would compare addresses. The match is
// case-sensitive, so a template has to spell the class "EDIT", "BUTTON" or "STATIC".
bool Is(const DIALOGITEM_DATA& item, const char* className) {
    return std::string(item.className) == className;
}

// The style bits every tested dialog has. The whole style is compared for equality, so a row must
// add any further bit, such as WS_SYSMENU, itself.
constexpr DWORD FRAME = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr int POSITION[] = {IDC_OBJ_POS_X, IDC_OBJ_POS_Y, IDC_OBJ_POS_Z};
constexpr int ROTATION[] = {IDC_OBJ_ROT_X, IDC_OBJ_ROT_Y, IDC_OBJ_ROT_Z};
constexpr int SIZE[] = {IDC_OBJ_SIZE_X, IDC_OBJ_SIZE_Y, IDC_OBJ_SIZE_Z};
constexpr int COEFFICIENTS[] = {IDC_QUAD_A, IDC_QUAD_B, IDC_QUAD_C, IDC_QUAD_D, IDC_QUAD_E,
                                IDC_QUAD_F, IDC_QUAD_G, IDC_QUAD_H, IDC_QUAD_J, IDC_QUAD_K};

// One row checks fields of a single width. A dialog with two widths takes two rows, as DLG_TEXTURE
// does with 39 and 32; its template-wide checks then simply run twice.
struct TemplateCase {
    int id;
    const char* caption;
    DWORD style;
    std::vector<int> fields;  // edit fields the procedure reads
    int fieldWidth;
    std::vector<int> buttons;  // push buttons the procedure handles
    // The entry of buttons that must be the default one; the others must be plain push buttons.
    // With an empty buttons list it is not looked at.
    int ok;
};

// Appends the parts in order. Taking vectors in an initializer list lets a call mix the named
// groups with a literal one such as {IDC_OBJ_ASPECT}.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The object dialogs and the camera share their control ids, so the rows differ in the groups they
// join: the sphere's has no rotation, the light's no size, and the camera's adds the aspect field
// but has no texture button.
std::vector<TemplateCase> Cases() {
    const std::vector<int> pos(std::begin(POSITION), std::end(POSITION));
    const std::vector<int> rot(std::begin(ROTATION), std::end(ROTATION));
    const std::vector<int> size(std::begin(SIZE), std::end(SIZE));
    const std::vector<int> coefficients(std::begin(COEFFICIENTS), std::end(COEFFICIENTS));
    const std::vector<int> objectButtons = {IDC_OBJ_CANCEL, IDC_OBJ_OK, IDC_OBJ_TEXTURE};
    return {
        {DLG_SPHERE, "Sphere", FRAME, Join({pos, size}), 39, objectButtons, IDC_OBJ_OK},
        {DLG_PLANE, "Plane", FRAME, Join({pos, rot, size}), 39, objectButtons, IDC_OBJ_OK},
        {DLG_QUADRIC, "Quadric", FRAME, Join({pos, rot, size, coefficients}), 39, objectButtons,
         IDC_OBJ_OK},
        {DLG_LIGHT, "Light", FRAME, Join({pos, rot}), 39, objectButtons, IDC_OBJ_OK},
        {DLG_OBJECT, "Objectparameter", FRAME, Join({pos, rot, size}), 39, objectButtons,
         IDC_OBJ_OK},
        {DLG_CAMERA,
         "Camera",
         FRAME,
         Join({pos, rot, {IDC_OBJ_ASPECT}}),
         39,
         {IDC_OBJ_CANCEL, IDC_OBJ_OK},
         IDC_OBJ_OK},
        {DLG_TEXTURE,
         "Texture",
         FRAME | DS_ABSALIGN,
         {IDC_TEX_AMBIENT, IDC_TEX_DIFFUSE, IDC_TEX_WIDENESS, IDC_TEX_PHONG, IDC_TEX_PH_WIDE,
          IDC_TEX_POS_X, IDC_TEX_POS_Y, IDC_TEX_POS_Z, IDC_TEX_ROT_X, IDC_TEX_ROT_Y, IDC_TEX_ROT_Z,
          IDC_TEX_SIZE_X, IDC_TEX_SIZE_Y, IDC_TEX_SIZE_Z},
         39,
         {IDC_TEX_NEXT, IDC_TEX_PREV, IDC_TEX_COLORTABLE, IDC_TEX_DISTORTION, IDC_TEX_LOAD,
          IDC_TEX_SAVE, IDC_TEX_CANCEL, IDC_TEX_OK, IDC_TEX_NEW},
         IDC_TEX_OK},
        // The texture dialog's two narrower fields beside "&Reflection" and "R&efraction".
        {DLG_TEXTURE,
         "Texture",
         FRAME | DS_ABSALIGN,
         {IDC_TEX_REFLECTION, IDC_TEX_REFRACTION},
         32,
         {},
         IDC_TEX_OK},
        {DLG_NOISE,
         "Distortion",
         FRAME | WS_SYSMENU,
         {IDC_NOISE_FACTOR, IDC_NOISE_DEPTH, IDC_NOISE_POS_X, IDC_NOISE_POS_Y, IDC_NOISE_POS_Z,
          IDC_NOISE_ROT_X, IDC_NOISE_ROT_Y, IDC_NOISE_ROT_Z, IDC_NOISE_SIZE_X, IDC_NOISE_SIZE_Y,
          IDC_NOISE_SIZE_Z},
         32,
         {IDC_NOISE_CANCEL, IDC_NOISE_OK},
         IDC_NOISE_OK},
        {DLG_COLOR,
         "Colortable",
         FRAME | WS_SYSMENU,
         {IDC_COLOR_R, IDC_COLOR_G, IDC_COLOR_B, IDC_COLOR_A},
         32,
         {IDC_COLOR_LOAD, IDC_COLOR_SAVE, IDC_COLOR_CANCEL, IDC_COLOR_OK, IDC_COLOR_MIX,
          IDC_COLOR_NEW},
         IDC_COLOR_OK},
    };
}

TEST(DialogTemplates, FieldsButtonsAndFrameMatchTheirProcedures) {
    for (const TemplateCase& c : Cases()) {
        SCOPED_TRACE(c.caption);
        const DIALOG_DATA* t = Template(c.id);
        // A failed ASSERT ends the whole test, so later rows go unchecked; the lines below could
        // not run on a null template.
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->caption, c.caption);
        EXPECT_EQ(t->style, c.style);
        EXPECT_EQ(t->pointSize, 8);
        EXPECT_STREQ(t->faceName, "MS Sans Serif");
        for (int id : c.fields) {
            const DIALOGITEM_DATA* field = Item(t, id);
            ASSERT_NE(field, nullptr) << "field " << id;
            EXPECT_TRUE(Is(*field, "EDIT")) << "field " << id;
            // Only this bit is tested, other edit styles are free. Without it an edit control
            // accepts no more text than fits its visible width.
            EXPECT_EQ(field->style & ES_AUTOHSCROLL, DWORD(ES_AUTOHSCROLL)) << "field " << id;
            EXPECT_EQ(field->cx, c.fieldWidth) << "field " << id;
            EXPECT_EQ(field->cy, 12) << "field " << id;
        }
        for (int id : c.buttons) {
            const DIALOGITEM_DATA* button = Item(t, id);
            ASSERT_NE(button, nullptr) << "button " << id;
            EXPECT_TRUE(Is(*button, "BUTTON")) << "button " << id;
            // The low four bits hold the button type; the mask drops the window style bits, such
            // as WS_TABSTOP, stored in the same word.
            EXPECT_EQ(button->style & 0xF, DWORD(id == c.ok ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON))
                << "button " << id;
        }
        // Counted over all items, not just c.buttons, so a second default button under an unlisted
        // id also fails.
        int defaults = 0;
        for (int i = 0; i < t->itemCount; ++i) {
            const DIALOGITEM_DATA& item = t->items[i];
            // The class is tested first because the same low bits mean something else elsewhere: 1
            // is ES_CENTER in an edit control.
            if (Is(item, "BUTTON") && (item.style & 0xF) == BS_DEFPUSHBUTTON) ++defaults;
            // Every control lies inside the dialog (a combo box with its list dropped down).
            EXPECT_GE(item.x, 0) << item.id << " " << item.text;
            EXPECT_GE(item.y, 0) << item.id << " " << item.text;
            // Touching the edge is allowed: in a dialog 200 wide, a field of width 39 passes at x
            // = 161 and fails at 162.
            EXPECT_LE(item.x + item.cx, t->cx) << item.id << " " << item.text;
            EXPECT_LE(item.y + item.cy, t->cy) << item.id << " " << item.text;
        }
        EXPECT_EQ(defaults, 1);
    }
}

// Every one-letter label ("X", "a", "R", ...) stands on the row of an edit field that starts
// within a few units right of it.
TEST(DialogTemplates, LettersLabelTheFieldRightOfThem) {
    for (int id : {DLG_NOISE, DLG_TEXTURE, DLG_OBJECT, DLG_COLOR, DLG_CAMERA, DLG_SPHERE, DLG_PLANE,
                   DLG_QUADRIC, DLG_LIGHT}) {
        SCOPED_TRACE(id);
        const DIALOG_DATA* t = Template(id);
        ASSERT_NE(t, nullptr);
        int labels = 0;
        for (int i = 0; i < t->itemCount; ++i) {
            const DIALOGITEM_DATA& label = t->items[i];
            // The length counts raw characters, so a label with a mnemonic, such as "&R", has two
            // and is skipped.
            if (!Is(label, "STATIC") || std::string(label.text).size() != 1) continue;
            // These two are one character long as well but need no field, so they are left out
            // before counting.
            if (std::string(label.text) == "0" || std::string(label.text) == "1") continue;
            ++labels;
            // The label's middle must fall in the field's rows, top included and bottom excluded.
            // A label at y = 20 with height 8 has its middle at 24 and matches a field covering 18
            // to 29.
            const int middle = label.y + label.cy / 2;
            const DIALOGITEM_DATA* field = nullptr;
            for (int j = 0; j < t->itemCount; ++j) {
                const DIALOGITEM_DATA& f = t->items[j];
                // The distance runs from left edge to left edge: a label at x = 10 accepts fields
                // starting at 15 to 22.
                if (Is(f, "EDIT") && f.y <= middle && middle < f.y + f.cy && f.x >= label.x + 5 &&
                    f.x <= label.x + 12) {
                    // The loop goes on after a match, so if several fields qualify the last in
                    // template order is used.
                    field = &f;
                }
            }
            EXPECT_NE(field, nullptr)
                << "label \"" << label.text << "\" at " << label.x << ", " << label.y;
            // A label is disabled together with its field (the sphere's radius Y and Z).
            if (field) {
                EXPECT_EQ(label.style & WS_DISABLED, field->style & WS_DISABLED);
            }
        }
        // Without this, a template where no label was recognised would pass with nothing checked.
        EXPECT_GT(labels, 0);
    }
}

// Auto radio buttons clear the others of their group only: each group starts with WS_GROUP on
// its first button and ends where the next control starts a group.
TEST(DialogTemplates, RadioGroupsAreClosed) {
    struct Case {
        int templateId;
        // The ids in template order, starting with the button that opens the group.
        std::vector<int> group;
    };
    const Case cases[] = {
        {DLG_NOISE, {IDC_NOISE_OFF, IDC_NOISE_NOISE, IDC_NOISE_TURB}},
        {DLG_TEXTURE, {IDC_TEX_MOD_COLOR, IDC_TEX_MOD_NORMAL}},
        {DLG_COLOR, {MODE_MOVE, MODE_INSERT, MODE_DELETE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        const DIALOG_DATA* t = Template(c.templateId);
        ASSERT_NE(t, nullptr);
        const DIALOGITEM_DATA* first = Item(t, c.group.front());
        ASSERT_NE(first, nullptr);
        const int start = int(first - t->items);
        // Leaves room for the item after the group, which is read below. A group of 3 starting at
        // index 4 fills 4 to 6, so item 7 must exist and itemCount be at least 8.
        ASSERT_LE(start + int(c.group.size()), t->itemCount - 1);
        for (std::size_t k = 0; k < c.group.size(); ++k) {
            const DIALOGITEM_DATA& button = t->items[start + k];
            // The buttons must be consecutive items; a control placed between them shifts the ids
            // and fails here.
            EXPECT_EQ(button.id, c.group[k]);
            EXPECT_EQ(button.style & 0xF, DWORD(BS_AUTORADIOBUTTON)) << button.text;
            // WS_GROUP on a later button would split the group, and the two halves would no longer
            // clear each other.
            EXPECT_EQ(button.style & WS_GROUP, k == 0 ? DWORD(WS_GROUP) : 0) << button.text;
        }
        EXPECT_EQ(t->items[start + c.group.size()].style & WS_GROUP, DWORD(WS_GROUP));
    }
}

}  // namespace
