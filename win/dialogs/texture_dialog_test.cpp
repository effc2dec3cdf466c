/*
 * Drives the modal texture dialog by script and checks what it leaves in the object's layer list.
 * Each test first queues its steps and the answers to message boxes and file dialogs, then calls
 * RunTexture, which blocks while the dialog's loop works through them in the order queued. Locals
 * captured by reference carry what a step saw out to the expectations, which run after the dialog
 * has closed. A script therefore needs a last step that closes the dialog, and the answer to a box
 * has to be queued before the click that raises it.
 */
#include "win/dialogs/texture_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/scene/scene_file.h"
#include "testing/workbench/record_room.h"
#include "win/dialogs/dialog_test_support.h"
#include "win/dialogs/function_list.h"
#include "win/resources/lumodlg.h"

namespace {

// Objects come from MakeObject, whose list TearDown releases, so no test frees an object or the
// layers hanging from it, even when the dialog has replaced them.
class TextureDialogTest : public DialogTest {
  protected:
    // Passes the address of the tex field rather than its value, because the dialog may put
    // another layer at the head or replace the whole list. After the run, o->tex has to be read
    // again.
    int RunTexture(ED_OBJ* o) { return Run(DLG_TEXTURE, TEXTUREPARAMPROC, &o->tex); }

    // An object with three layers whose ambient values are 0.1, 0.2 and 0.3 in list order.
    ED_OBJ* ThreeLayers() {
        // MakeObject already gives the object one layer, and NewTexture puts each further one in
        // front of it. Adding 0.2 and then 0.1 therefore yields 0.1, 0.2 and the original layer,
        // which gets its 0.3 after the loop.
        ED_OBJ* o = MakeObject(TYPE_SPHERE);
        TEX value = DefaultTexture();
        for (double ambient : {0.2, 0.1}) {
            value.ambient = ambient;
            TEX* t = NewTexture(&o->tex, value);
            // NewTexture makes a layer without a colour stop, so one is added by hand; a layer
            // without a stop would paint black in the preview.
            InsertStop(&t->cols, 0.5);
        }
        o->tex->next->next->ambient = 0.3;
        return o;
    }
    // Counts from the given layer to the end of the list, so a null list gives 0 and a layer in
    // the middle counts itself and its successors.
    static int LayerCount(const TEX* t) {
        int n = 0;
        for (; t; t = t->next) ++n;
        return n;
    }
    // CB_SETCURSEL does not notify the parent window, so the choice reaches the layer when the
    // list loses the focus. That is why the list is focused first, in a step of its own, and left
    // with Tab once the position is set.
    static void SelectFunction(int position) {
        harness::QueueStep([] { harness::Focus(GetDlgItem(Dialog("Texture"), IDC_TEX_FUNCTION)); });
        harness::QueueStep([=] {
            SendDlgItemMessage(Dialog("Texture"), IDC_TEX_FUNCTION, CB_SETCURSEL, position, 0);
            harness::PressKey(VK_TAB);
        });
    }
};

TEST_F(TextureDialogTest, WoodIsShownAtPositionFourAndKeptWhenTheListLosesTheFocus) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    // The flag shares func with the code, so the dialog has to mask it out to find the entry.
    // Position 4 carries code 3 as its item data, without the flag.
    o->tex->func = FUNC_WOOD | DIST_TURB;
    int selected = -1;
    char text[32] = "";
    DWORD data = 0;
    Check("Texture", [&](HWND d) {
        selected = int(SendDlgItemMessage(d, IDC_TEX_FUNCTION, CB_GETCURSEL, 0, 0));
        SendDlgItemMessage(d, IDC_TEX_FUNCTION, CB_GETLBTEXT, selected,
                           reinterpret_cast<LPARAM>(text));
        data = DWORD(SendDlgItemMessage(d, IDC_TEX_FUNCTION, CB_GETITEMDATA, selected, 0));
    });
    // Entering and leaving the list without a choice still makes the dialog store the selection,
    // which must give back the same code with the flag intact.
    harness::QueueStep([] { harness::Focus(GetDlgItem(Dialog("Texture"), IDC_TEX_FUNCTION)); });
    harness::QueueStep([] { harness::PressKey(VK_TAB); });
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    EXPECT_EQ(selected, 4);
    EXPECT_STREQ(text, "Wood");
    EXPECT_EQ(data, DWORD(FUNC_WOOD));
    EXPECT_EQ(o->tex->func, FUNC_WOOD | DIST_TURB);
}

// The code comes from the entry's item data, not from its position, and the distortion flags
// set in dialog 100 survive a change of function.
TEST_F(TextureDialogTest, ChosenFunctionStoresItsCodeAndKeepsTheDistortionFlags) {
    struct Case {
        int position;
        std::uint16_t code;
        std::uint16_t flags;
    };
    // Positions 2 and 4 carry codes 9 and 3, so storing the position would turn "Chess 1" into
    // code 2, "Stripes", and "Wood" into code 4, "Sine". The row without flags checks that none
    // appear.
    const Case cases[] = {
        {2, FUNC_CHESS1, DIST_NOISE}, {10, FUNC_DNOISE, DIST_TURB}, {4, FUNC_WOOD, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(FUNCTION_ENTRIES[c.position].text);
        ED_OBJ* o = MakeObject(TYPE_SPHERE);
        // Mandelbrot is the choice of no case, so a func that was left as it was fails the
        // comparison.
        o->tex->func = FUNC_MANDELBROT | c.flags;
        SelectFunction(c.position);
        ClickButton("Texture", IDC_TEX_OK);
        EXPECT_EQ(RunTexture(o), 0);
        EXPECT_EQ(o->tex->func, c.code | c.flags);
    }
}

// A code that no entry carries (a foreign file's) shows no selection and survives the list
// losing the focus.
TEST_F(TextureDialogTest, UnknownCodeShowsNoSelectionAndIsKept) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    // The listed codes end at 11, so 12 matches no entry. With no selection there is no item data
    // to store, and writing CB_ERR or a default into func would lose the code.
    o->tex->func = 12 | DIST_NOISE;
    LRESULT selected = 0;
    Check("Texture",
          [&](HWND d) { selected = SendDlgItemMessage(d, IDC_TEX_FUNCTION, CB_GETCURSEL, 0, 0); });
    harness::QueueStep([] { harness::Focus(GetDlgItem(Dialog("Texture"), IDC_TEX_FUNCTION)); });
    harness::QueueStep([] { harness::PressKey(VK_TAB); });
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    EXPECT_EQ(selected, CB_ERR);
    EXPECT_EQ(o->tex->func, 12 | DIST_NOISE);
}

TEST_F(TextureDialogTest, EveryFieldEditsItsOwnValue) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    TEX* t = o->tex;
    // The sixteen values start as 1.5, 2.5 and so on up to 16.5 and are overtyped with -2.25, -4.5
    // and so on down to -36. As all of them differ, two fields bound to the same value or swapped
    // with each other show up.
    ExpectBindings("Texture",
                   {{IDC_TEX_REFLECTION, &t->reflection},
                    {IDC_TEX_REFRACTION, &t->refraction},
                    {IDC_TEX_AMBIENT, &t->ambient},
                    {IDC_TEX_DIFFUSE, &t->diffuse},
                    {IDC_TEX_WIDENESS, &t->wideness},
                    {IDC_TEX_PHONG, &t->phong},
                    {IDC_TEX_PH_WIDE, &t->ph_wide},
                    {IDC_TEX_POS_X, &t->pos.x},
                    {IDC_TEX_POS_Y, &t->pos.y},
                    {IDC_TEX_POS_Z, &t->pos.z},
                    {IDC_TEX_ROT_X, &t->rot.x},
                    {IDC_TEX_ROT_Y, &t->rot.y},
                    {IDC_TEX_ROT_Z, &t->rot.z},
                    {IDC_TEX_SIZE_X, &t->size.x},
                    {IDC_TEX_SIZE_Y, &t->size.y},
                    {IDC_TEX_SIZE_Z, &t->size.z}},
                   IDC_TEX_OK, [&] { return RunTexture(o); });
    EXPECT_EQ(t->func, FUNC_MONOCHROME);
}

// The list holds the twelve functions in their order, each with its code as item data, and is
// filled anew (not added to) whenever another layer is shown.
TEST_F(TextureDialogTest, FunctionListHoldsTheTwelveFunctionsWithTheirCodes) {
    // The codes are written out as numbers instead of being taken from FUNCTION_ENTRIES, so a
    // mistake in that table cannot confirm itself. Code 9 at position 2 shifts "Stripes" to
    // "Mandelbrot" one place behind their codes; from "DNoise" on the two agree again.
    const std::pair<std::string, DWORD> wanted[] = {
        {"Monochrome", 0}, {"Chess", 1},      {"Chess 1", 9}, {"Stripes", 2},
        {"Wood", 3},       {"Sine", 4},       {"Cosine", 5},  {"Noise", 6},
        {"Turbulence", 7}, {"Mandelbrot", 8}, {"DNoise", 10}, {"Waves", 11}};
    ED_OBJ* o = ThreeLayers();
    auto read = [](HWND d) {
        std::vector<std::pair<std::string, DWORD>> entries;
        int count = int(SendDlgItemMessage(d, IDC_TEX_FUNCTION, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // CB_GETLBTEXT is given no buffer size, so the array itself must be long enough; the
            // longest entry, "Mandelbrot", needs 11 bytes with its terminator.
            char text[32] = "";
            SendDlgItemMessage(d, IDC_TEX_FUNCTION, CB_GETLBTEXT, i,
                               reinterpret_cast<LPARAM>(text));
            entries.emplace_back(
                text, DWORD(SendDlgItemMessage(d, IDC_TEX_FUNCTION, CB_GETITEMDATA, i, 0)));
        }
        return entries;
    };
    std::vector<std::pair<std::string, DWORD>> first, second;
    Check("Texture", [&](HWND d) { first = read(d); });
    ClickButton("Texture", IDC_TEX_NEXT);
    // Filling without emptying the list first would show here as 24 entries instead of twelve.
    Check("Texture", [&](HWND d) { second = read(d); });
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    const std::vector<std::pair<std::string, DWORD>> expected(std::begin(wanted), std::end(wanted));
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

// "Color" of "Modifies" is marked again whenever a layer is shown; neither button stores
// anything.
TEST_F(TextureDialogTest, NumbersGoIntoTheShownLayerAndStayAfterCancel) {
    ED_OBJ* o = ThreeLayers();
    // Takes the mark away from "Color" on the first layer, so that finding it set on the second
    // shows that stepping on marked it anew.
    ClickButton("Texture", IDC_TEX_MOD_NORMAL);
    ClickButton("Texture", IDC_TEX_NEXT);
    UINT colorChecked = 0;
    Check("Texture", [&](HWND d) { colorChecked = IsDlgButtonChecked(d, IDC_TEX_MOD_COLOR); });
    // TypeInto ends with Tab, and losing the focus writes the number into the layer. By the time
    // Cancel is clicked both values are stored, and there is nothing left for it to undo.
    TypeInto("Texture", IDC_TEX_PHONG, "0.5");
    TypeInto("Texture", IDC_TEX_ROT_X, "45");
    ClickButton("Texture", IDC_TEX_CANCEL);
    EXPECT_EQ(RunTexture(o), 0);
    const TEX* second = o->tex->next;
    EXPECT_EQ(second->phong, 0.5);
    EXPECT_EQ(second->rot.x, 45);
    // ThreeLayers changes nothing but the ambient value, so the first layer must still hold the
    // default here; a number written to the head instead of the shown layer would be caught.
    EXPECT_EQ(o->tex->phong, DefaultTexture().phong);
    EXPECT_EQ(colorChecked, UINT(BST_CHECKED));
    EXPECT_EQ(o->tex->func, FUNC_MONOCHROME);
}

// ">>" past the last layer adds the new layer at the head of the list: "<<" then finds no
// predecessor, and ">>" leads back through the older layers.
TEST_F(TextureDialogTest, NextOnTheLastLayerAddsTheNewLayerFirst) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    TEX* old = o->tex;
    old->ambient = 0.3;
    harness::AnswerMessageBox(IDYES);
    ClickButton("Texture", IDC_TEX_NEXT);
    std::string ambientOfNew;
    Check("Texture", [&](HWND d) { ambientOfNew = FieldText(d, IDC_TEX_AMBIENT); });
    // Answers the box that "<<" raises on the new layer, which is the evidence that it has no
    // predecessor.
    harness::AnswerMessageBox(IDOK);
    ClickButton("Texture", IDC_TEX_PREV);
    ClickButton("Texture", IDC_TEX_NEXT);
    std::string ambientAfterNext;
    Check("Texture", [&](HWND d) { ambientAfterNext = FieldText(d, IDC_TEX_AMBIENT); });
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);

    ASSERT_EQ(LayerCount(o->tex), 2);
    EXPECT_EQ(o->tex->next, old);
    EXPECT_EQ(ambientOfNew, Shown(DefaultTexture().ambient));
    EXPECT_EQ(ambientAfterNext, "0.3000");
    ASSERT_NE(o->tex->cols, nullptr);
    EXPECT_EQ(o->tex->cols->next, nullptr);
    EXPECT_EQ(o->tex->cols->r, 255);
    // An alpha of 0 is opaque, so this is the opaque white stop of a new layer.
    EXPECT_EQ(o->tex->cols->a, 0);
    // Two boxes for three clicks: the second ">>" finds the old layer behind the new one and asks
    // nothing.
    ASSERT_EQ(harness::ShownDialogs().size(), 2u);
    EXPECT_EQ(harness::ShownDialogs()[0].text, "There is no further textures.\n\nAdd one ?");
    EXPECT_EQ(harness::ShownDialogs()[0].style, UINT(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
    EXPECT_EQ(harness::ShownDialogs()[0].caption, "Texture");
    EXPECT_EQ(harness::ShownDialogs()[1].text, "This is the first texture !");
    EXPECT_EQ(harness::ShownDialogs()[1].caption, "Texture");
    EXPECT_EQ(harness::ShownDialogs()[1].style, UINT(MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL));
}

TEST_F(TextureDialogTest, NextAnsweredNoAddsNothing) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    harness::AnswerMessageBox(IDNO);
    ClickButton("Texture", IDC_TEX_NEXT);
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    EXPECT_EQ(LayerCount(o->tex), 1);
}

TEST_F(TextureDialogTest, NewAnsweredNoKeepsEveryLayerAndYesLeavesOneWhiteMonochromeLayer) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        ED_OBJ* o = ThreeLayers();
        // Sets the old first layer apart from a new one, whose function is monochrome, so the
        // check on func tells a kept layer from a replaced one.
        o->tex->func = FUNC_WOOD;
        harness::AnswerMessageBox(answer);
        ClickButton("Texture", IDC_TEX_NEW);
        std::string ambient;
        Check("Texture", [&](HWND d) { ambient = FieldText(d, IDC_TEX_AMBIENT); });
        ClickButton("Texture", IDC_TEX_OK);
        EXPECT_EQ(RunTexture(o), 0);
        if (answer == IDNO) {
            EXPECT_EQ(LayerCount(o->tex), 3);
            EXPECT_EQ(o->tex->func, FUNC_WOOD);
            EXPECT_EQ(ambient, "0.1000");
        } else {
            // After "Yes" the layers made by ThreeLayers have been released, so everything is read
            // through o->tex and no earlier layer pointer is used.
            ASSERT_EQ(LayerCount(o->tex), 1);
            EXPECT_EQ(o->tex->func, FUNC_MONOCHROME);
            ASSERT_NE(o->tex->cols, nullptr);
            EXPECT_EQ(o->tex->cols->next, nullptr);
            EXPECT_EQ(o->tex->cols->g, 255);
            EXPECT_EQ(ambient, Shown(DefaultTexture().ambient));
        }
        harness::ShownDialog box = OnlyMessageBox();
        EXPECT_EQ(box.text, "Delete Texture ?");
        EXPECT_EQ(box.caption, "Texture");
        EXPECT_EQ(box.style, UINT(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
        // The record of shown dialogs outlives a round; without clearing it the second round would
        // find two boxes where it expects one.
        harness::ClearShownDialogs();
    }
}

// "&Save" writes the shown layer and those after it; "&Load" replaces the object's layers by
// the file's.
TEST_F(TextureDialogTest, SaveOnTheSecondOfThreeLayersWritesTwoAndLoadReadsThemBack) {
    ED_OBJ* o = ThreeLayers();
    const std::string path = TempPath("second_of_three.tx");
    ClickButton("Texture", IDC_TEX_NEXT);
    harness::AnswerFileDialog(path);
    ClickButton("Texture", IDC_TEX_SAVE);
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    EXPECT_EQ(harness::ShownDialogs()[0].kind, harness::DialogKind::SaveFile);
    EXPECT_EQ(harness::ShownDialogs()[0].filters.at(0),
              (std::pair<std::string, std::string>{"Textures (*.tx )", "*.tx"}));

    // The file is read back independently of the dialog, with an allocator of the test's own. The
    // same allocator has to release the list, which belongs to no object.
    HeapAllocator heap;
    SceneFileError error;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    TEX* saved = ReadTextureList(heap, file, &error);
    std::fclose(file);
    ASSERT_EQ(LayerCount(saved), 2);
    EXPECT_EQ(saved->ambient, 0.2);
    EXPECT_EQ(saved->next->ambient, 0.3);
    ReleaseTextureList(heap, &saved);

    harness::AnswerFileDialog(path);
    // This second run opens on the first of the three old layers. Loading must drop all three, not
    // just the shown one, and then show the file's first layer, 0.2.
    ClickButton("Texture", IDC_TEX_LOAD);
    std::string ambient;
    Check("Texture", [&](HWND d) { ambient = FieldText(d, IDC_TEX_AMBIENT); });
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    ASSERT_EQ(LayerCount(o->tex), 2);
    EXPECT_EQ(o->tex->ambient, 0.2);
    EXPECT_EQ(ambient, "0.2000");
}

TEST_F(TextureDialogTest, CancelledLoadKeepsTheLayers) {
    ED_OBJ* o = ThreeLayers();
    TEX* first = o->tex;
    harness::CancelFileDialog();
    ClickButton("Texture", IDC_TEX_LOAD);
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    // Comparing the pointer, not just the count, shows that the list was left alone rather than
    // released and built again.
    EXPECT_EQ(o->tex, first);
    EXPECT_EQ(LayerCount(o->tex), 3);
}

// After the colour-table dialog the preview shows the changed table.
TEST_F(TextureDialogTest, PreviewFollowsTheColourTableDialog) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    ClickButton("Texture", IDC_TEX_COLORTABLE);
    // The click opens the colour dialog, whose own loop takes over the queue. The next two steps
    // therefore run inside it, and the pixel is read once it has closed and the texture dialog is
    // idle again.
    TypeInto("Colortable", IDC_COLOR_G, "0");
    ClickButton("Colortable", IDC_COLOR_OK);
    COLORREF after = 0;
    Check("Texture",
          [&](HWND d) { after = harness::Pixel(GetDlgItem(d, IDC_TEX_PREVIEW), 10, 11); });
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    EXPECT_EQ(o->tex->cols->g, 0);
    // The table's single stop colours the whole preview, so white without its green part gives
    // magenta.
    EXPECT_EQ(after, RGB(255, 0, 255));
}

// Stepping to another layer shows its colour table in the preview.
TEST_F(TextureDialogTest, PreviewShowsTheShownLayersTable) {
    ED_OBJ* o = ThreeLayers();
    COL* stop = o->tex->next->cols;
    // Changed before the dialog opens: without red and green the second layer's white stop becomes
    // pure blue, while the first layer stays white.
    stop->r = 0;
    stop->g = 0;
    COLORREF first = 0, second = 0;
    auto pixel = [](HWND d) { return harness::Pixel(GetDlgItem(d, IDC_TEX_PREVIEW), 40, 11); };
    Check("Texture", [&](HWND d) { first = pixel(d); });
    ClickButton("Texture", IDC_TEX_NEXT);
    Check("Texture", [&](HWND d) { second = pixel(d); });
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    EXPECT_EQ(first, RGB(255, 255, 255));
    EXPECT_EQ(second, RGB(0, 0, 255));
}

// The "Color" box's frame runs above the preview, which the template places 7 units below the
// box's top, and none of its lines crosses the preview's rows.
TEST_F(TextureDialogTest, PreviewLiesInsideTheColourBoxsFrame) {
    ED_OBJ* o = MakeObject(TYPE_SPHERE);
    std::vector<COLORREF> above, beside;
    Check("Texture", [&](HWND d) {
        RECT preview;
        GetWindowRect(GetDlgItem(d, IDC_TEX_PREVIEW), &preview);
        POINT topLeft{preview.left, preview.top}, bottomRight{preview.right, preview.bottom};
        ScreenToClient(d, &topLeft);
        ScreenToClient(d, &bottomRight);
        // Between the preview's right edge and the box's, 6 pixels further right.
        const int x = bottomRight.x + 2;
        for (int y = topLeft.y - 12; y < topLeft.y; ++y) above.push_back(harness::Pixel(d, x, y));
        for (int y = topLeft.y; y < bottomRight.y; ++y) beside.push_back(harness::Pixel(d, x, y));
    });
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    // Must come before back(), which is undefined on an empty vector. The last pixel then serves
    // as the background colour that every row beside the preview has to match, while at least one
    // row above has to differ from it.
    ASSERT_FALSE(beside.empty());
    const COLORREF ground = beside.back();
    EXPECT_EQ(std::count(beside.begin(), beside.end(), ground),
              static_cast<std::ptrdiff_t>(beside.size()));
    EXPECT_GT(std::count_if(above.begin(), above.end(), [&](COLORREF c) { return c != ground; }),
              0);
}

TEST_F(TextureDialogTest, DistortionOpensOnTheShownLayer) {
    ED_OBJ* o = ThreeLayers();
    o->tex->next->func = FUNC_WOOD;
    ClickButton("Texture", IDC_TEX_NEXT);
    ClickButton("Texture", IDC_TEX_DISTORTION);
    ClickButton("Distortion", IDC_NOISE_TURB);
    TypeInto("Distortion", IDC_NOISE_FACTOR, "3");
    ClickButton("Distortion", IDC_NOISE_OK);
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(RunTexture(o), 0);
    // The flag is added to the function code, and leaving the texture dialog afterwards does not
    // write an older func over it.
    EXPECT_EQ(o->tex->next->func, FUNC_WOOD | DIST_TURB);
    EXPECT_EQ(o->tex->next->dist_factor, 3);
    EXPECT_EQ(o->tex->func, FUNC_MONOCHROME);
}

}  // namespace

namespace {

// When no new layer can be made (no memory for the layer, or for its stop), the allocation
// messages are shown and the dialog goes on showing the layers the object still has.
TEST_F(TextureDialogTest, WithoutMemoryForANewLayerTheOldLayersStayShown) {
    struct Case {
        int button;
        int allocations;  // that still succeed
        const char* last;
    };
    // With 0 allocations the layer itself fails. With 1 the layer is made but its stop fails, and
    // MakeNewLayer releases the layer again and returns null.
    const Case cases[] = {
        {IDC_TEX_NEW, 0, "No memory for new texture !"},
        {IDC_TEX_NEW, 1, "No memory for new color !"},
        {IDC_TEX_NEXT, 0, "No memory for new texture !"},
        {IDC_TEX_NEXT, 1, "No memory for new color !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " " + c.last);
        ED_OBJ* o = ThreeLayers();
        TEX* first = o->tex;
        // ">>" asks about a new layer only on the last one, so two steps lead there first. That is
        // also why 0.3000 is shown at the end, against 0.1000 for "New", which is clicked on the
        // first layer.
        if (c.button == IDC_TEX_NEXT) {
            ClickButton("Texture", IDC_TEX_NEXT);
            ClickButton("Texture", IDC_TEX_NEXT);
        }
        // Three boxes come up: the question, answered with yes, and then two allocation messages.
        for (int i = 0; i < 3; ++i) harness::AnswerMessageBox(i == 0 ? IDYES : IDOK);
        // No place is left for a layer or a stop; `allocations` more blocks can be had.
        std::optional<RecordRoomTaken> full;
        // Memory is cut off in the same step as the click, so that building the layers and opening
        // the dialog do not use up the allowance. The room is held in a variable outside the step
        // because it has to stay taken after the step returns.
        harness::QueueStep([&] {
            full.emplace({sizeof(TEX), sizeof(COL)});
            harness::LimitGlobalAllocs(c.allocations);
            harness::Click(GetDlgItem(Dialog("Texture"), c.button), 3, 3);
        });
        std::string ambient;
        Check("Texture", [&](HWND d) { ambient = FieldText(d, IDC_TEX_AMBIENT); });
        ClickButton("Texture", IDC_TEX_OK);
        EXPECT_EQ(RunTexture(o), 0);
        // Lifts the limit, since the next round has to allocate an object and its layers.
        harness::LimitGlobalAllocs(-1);
        // The same first layer shows that "New" makes the replacement before it releases anything.
        EXPECT_EQ(o->tex, first);
        EXPECT_EQ(LayerCount(o->tex), 3);
        EXPECT_EQ(ambient, c.button == IDC_TEX_NEW ? "0.1000" : "0.3000");
        ASSERT_EQ(harness::ShownDialogs().size(), 3u) << ShownMessageTexts();
        EXPECT_EQ(harness::ShownDialogs()[2].text, c.last);
        harness::ClearShownDialogs();
    }
}

}  // namespace
