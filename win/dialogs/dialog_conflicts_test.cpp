#include "win/dialogs/dialog_conflicts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "win/dialogs/dialog_test_support.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"

namespace {

// Two editor windows can each open dialogs on the same object. A dialog must not free records
// that another open dialog still shows: it refuses, and nothing changes. The second dialog of
// these tests runs inside the first one's loop, owned by the project window, as one opened
// from another editor would be.
class DialogConflictTest : public DialogTest {
  protected:
    // The top-level window with that caption other than except.
    static HWND OtherDialog(const char* caption, HWND except) {
        char title[64];
        for (HWND h = GetWindow(except, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) {
            GetWindowText(h, title, sizeof title);
            if (h != except && std::strcmp(title, caption) == 0) return h;
        }
        ADD_FAILURE() << "no second \"" << caption << "\" dialog";
        return 0;
    }
    static void ClickIn(HWND* dialog, int id) {
        harness::QueueStep([=] { harness::Click(GetDlgItem(*dialog, id), 3, 3); });
    }
    int RunSecond(int templateId, DLGPROC proc, void* param) {
        return DialogBoxParam(Workbench().hInst, MAKEINTRESOURCE(templateId), project, proc,
                              reinterpret_cast<LPARAM>(param));
    }
};

TEST_F(DialogConflictTest, StopIsNotDeletedWhileAnotherColourDialogShowsTheTable) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    InsertStop(&o->tex->cols, 0.9);
    COL** table = &o->tex->cols;
    COL* first = *table;
    static HWND outer, inner;
    int innerResult = 0;
    harness::QueueStep([&] {
        outer = Dialog("Colortable");
        harness::QueueStep([] {
            inner = OtherDialog("Colortable", outer);
            harness::Click(GetDlgItem(inner, MODE_DELETE), 3, 3);
        });
        harness::AnswerMessageBox(IDOK);
        harness::QueueStep([] {
            const RECT band = PlacedRect(inner, IDC_COLOR_MARKERS);
            const int width = band.right - band.left;
            harness::Click(inner, (width - 5) / 2 + 2, band.top + 11);  // picks the stop at 0.5
        });
        ClickIn(&inner, IDC_COLOR_OK);
        innerResult = RunSecond(DLG_COLOR, COLORPARAMPROC, table);
        ClickIn(&outer, IDC_COLOR_OK);
    });
    EXPECT_EQ(Run(DLG_COLOR, COLORPARAMPROC, table), 0);
    EXPECT_EQ(innerResult, 0);
    EXPECT_EQ(*table, first);
    EXPECT_NE(first->next, nullptr);
    harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, "A parameter dialog is still open !");
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.style, UINT(MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
}

TEST_F(DialogConflictTest, LayersAreNotReplacedWhileAColourDialogShowsOneOfTheirTables) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    TEX* layer = o->tex;
    static HWND texture, colour;
    int colourResult = 0;
    harness::QueueStep([&] {
        texture = Dialog("Texture");
        harness::QueueStep([] { colour = Dialog("Colortable"); });
        harness::AnswerMessageBox(IDYES);
        harness::AnswerMessageBox(IDOK);
        ClickIn(&texture, IDC_TEX_NEW);
        ClickIn(&colour, IDC_COLOR_OK);
        colourResult = RunSecond(DLG_COLOR, COLORPARAMPROC, &layer->cols);
        ClickIn(&texture, IDC_TEX_OK);
    });
    EXPECT_EQ(Run(DLG_TEXTURE, TEXTUREPARAMPROC, &o->tex), 0);
    EXPECT_EQ(colourResult, 0);
    EXPECT_EQ(o->tex, layer);
    EXPECT_EQ(ShownMessageTexts(), "Delete Texture ?|A parameter dialog is still open !");
}

// A dialog that has closed no longer counts.
TEST_F(DialogConflictTest, ClosedDialogDoesNotBlock) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    InsertStop(&o->tex->cols, 0.9);
    COL** table = &o->tex->cols;
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(Run(DLG_COLOR, COLORPARAMPROC, table), 0);
    ClickButton("Colortable", MODE_DELETE);
    harness::QueueStep([] {
        HWND d = Dialog("Colortable");
        const RECT band = PlacedRect(d, IDC_COLOR_MARKERS);
        const int width = band.right - band.left;
        harness::Click(d, (width - 5) - 2, band.top + 11);  // picks the last stop
    });
    ClickButton("Colortable", IDC_COLOR_OK);
    EXPECT_EQ(Run(DLG_COLOR, COLORPARAMPROC, table), 0);
    EXPECT_EQ((*table)->next, nullptr);
    EXPECT_EQ((*table)->pos, 0.5);
    EXPECT_EQ(ShownMessageTexts(), "");
}

// The dialogs a dialog opens count as open record dialogs too, so the editors and the project
// window keep refusing to free records until the last one has closed.
TEST_F(DialogConflictTest, NestedDialogsAreGuarded) {
    ED_OBJ* light = MakeObject(TYPE_LIGHT);
    int inLight = -1, inColour = -1;
    Check("Light", [&](HWND) { inLight = OpenRecordDialogs(); });
    ClickButton("Light", IDC_OBJ_TEXTURE);
    Check("Colortable", [&](HWND) { inColour = OpenRecordDialogs(); });
    ClickButton("Colortable", IDC_COLOR_OK);
    ClickButton("Light", IDC_OBJ_OK);
    EXPECT_EQ(GuardedDialogBoxParam(Workbench().hInst, DLG_LIGHT, project, OBJECTPARAMPROC,
                                    reinterpret_cast<LPARAM>(&light)),
              0);
    EXPECT_EQ(inLight, 1);
    EXPECT_EQ(inColour, 2);
    EXPECT_EQ(OpenRecordDialogs(), 0);
}

}  // namespace
