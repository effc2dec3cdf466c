// Enter confirms a dialog while a field or the function list still holds the focus: what was
// typed or picked there is stored before the dialog closes.

#include <gtest/gtest.h>

#include "win/dialogs/dialog_test_support.h"
#include "win/dialogs/function_list.h"
#include "win/resources/lumodlg.h"

namespace {

using DialogEnterTest = DialogTest;

TEST_F(DialogEnterTest, NumberTypedIntoTheFocusedFieldIsStoredWhenEnterCloses) {
    ED_OBJ* sphere = MakeObject(TYPE_SPHERE);
    ASSERT_EQ(sphere->pos.x, 0);
    harness::QueueStep([] {
        HWND field = GetDlgItem(Dialog("Sphere"), IDC_OBJ_POS_X);
        SetWindowText(field, "");
        harness::TypeText(field, "3");
    });
    harness::QueueStep([] { harness::PressKey(VK_RETURN); });
    EXPECT_EQ(Run(DLG_SPHERE, OBJECTPARAMPROC, &sphere), 0);
    EXPECT_FALSE(IsWindow(harness::FindTopWindow(nullptr, "Sphere")));
    EXPECT_EQ(sphere->pos.x, 3);
}

// Down moves the list from "Wood" to the next entry; Enter closes the dialog with the list
// still focused.
TEST_F(DialogEnterTest, FunctionPickedFromTheKeyboardIsStoredWhenEnterCloses) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    o->tex->func = FUNC_WOOD | DIST_TURB;
    const int wood = FunctionListPosition(FUNC_WOOD);
    ASSERT_GE(wood, 0);
    ASSERT_LT(wood + 1, FUNCTION_ENTRY_COUNT);
    harness::QueueStep([] {
        harness::Focus(GetDlgItem(Dialog("Texture"), IDC_TEX_FUNCTION));
        harness::PressKey(VK_DOWN);
    });
    harness::QueueStep([] { harness::PressKey(VK_RETURN); });
    EXPECT_EQ(Run(DLG_TEXTURE, TEXTUREPARAMPROC, &o->tex), 0);
    EXPECT_EQ(o->tex->func, FUNCTION_ENTRIES[wood + 1].code | DIST_TURB);
}

}  // namespace
