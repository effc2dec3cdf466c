/*
 * Scripts the distortion dialog as a user would work it and compares the layer afterwards. Each
 * test queues its clicks, typing and checks first; they run once RunNoise or Run has opened the
 * dialog, and that call returns when a queued click on a closing button ends it. What a check
 * reads from the controls goes into locals captured by reference, which are compared after the
 * dialog is gone.
 */
#include "win/dialogs/noise_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/scene/scene_file.h"
#include "win/dialogs/dialog_test_support.h"
#include "win/resources/lumodlg.h"

namespace {

class NoiseDialogTest : public DialogTest {
  protected:
    // The sphere is made on the first call, so later calls in a test reach the same object and can
    // inspect what the dialog wrote.
    TEX* Layer() {
        if (!object) object = MakeObject(TYPE_SPHERE);
        return object->tex;
    }
    int RunNoise() {
        // The dialog works through the address of this local, which stays valid because Run
        // returns only after the dialog has ended.
        TEX* layer = Layer();
        return Run(DLG_NOISE, NOISEPARAMPROC, &layer);
    }
    ED_OBJ* object = nullptr;
};

TEST_F(NoiseDialogTest, NewLayerShowsOffAndTheDefaultNumbers) {
    std::vector<std::string> texts;
    UINT off = 0, noise = 0, turb = 0;
    Check("Distortion", [&](HWND d) {
        off = IsDlgButtonChecked(d, IDC_NOISE_OFF);
        noise = IsDlgButtonChecked(d, IDC_NOISE_NOISE);
        turb = IsDlgButtonChecked(d, IDC_NOISE_TURB);
        for (int id : {IDC_NOISE_FACTOR, IDC_NOISE_DEPTH, IDC_NOISE_SIZE_X, IDC_NOISE_SIZE_Y,
                       IDC_NOISE_SIZE_Z, IDC_NOISE_POS_X, IDC_NOISE_ROT_Z}) {
            texts.push_back(FieldText(d, id));
        }
    });
    ClickButton("Distortion", IDC_NOISE_OK);
    EXPECT_EQ(RunNoise(), 0);
    EXPECT_EQ(off, UINT(BST_CHECKED));
    EXPECT_EQ(noise, UINT(BST_UNCHECKED));
    EXPECT_EQ(turb, UINT(BST_UNCHECKED));
    // The texts follow the order of the ids above: factor 1, depth 20, three sizes of 1, then one
    // position and one rotation at 0.
    EXPECT_EQ(texts, (std::vector<std::string>{"1.0000", "20.0000", "1.0000", "1.0000", "1.0000",
                                               "0.0000", "0.0000"}));
}

// Only bits 12 and 13 change; the function code and bit 14 stay. A layer carrying both flags
// opens with "Noise" marked.
TEST_F(NoiseDialogTest, RadioButtonsFollowTheFlagRules) {
    struct Case {
        std::uint16_t func;
        int shown;
        std::vector<int> clicks;
        std::uint16_t expected;
    };
    // In the first case func goes from FUNC_WOOD to FUNC_WOOD | DIST_TURB and then to FUNC_WOOD |
    // DIST_NOISE: each click replaces the flag set before it.
    const Case cases[] = {
        {FUNC_WOOD, IDC_NOISE_OFF, {IDC_NOISE_TURB, IDC_NOISE_NOISE}, FUNC_WOOD | DIST_NOISE},
        {FUNC_WOOD | DIST_NOISE, IDC_NOISE_NOISE, {IDC_NOISE_OFF}, FUNC_WOOD},
        {FUNC_CHESS | DIST_TURB,
         IDC_NOISE_TURB,
         {IDC_NOISE_NOISE, IDC_NOISE_TURB},
         FUNC_CHESS | DIST_TURB},
        {FUNC_WAVES | DIST_NOISE | DIST_TURB,
         IDC_NOISE_NOISE,
         {IDC_NOISE_NOISE},
         FUNC_WAVES | DIST_NOISE},
        {0x4000 | FUNC_SINE, IDC_NOISE_OFF, {IDC_NOISE_TURB}, 0x4000 | FUNC_SINE | DIST_TURB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.func);
        // The cases share one layer, so func is set afresh before each opening.
        Layer()->func = c.func;
        // Starts as unchecked, so a check step that did not run would fail the case.
        UINT shownChecked = 0;
        Check("Distortion", [&](HWND d) { shownChecked = IsDlgButtonChecked(d, c.shown); });
        for (int id : c.clicks) ClickButton("Distortion", id);
        ClickButton("Distortion", IDC_NOISE_OK);
        EXPECT_EQ(RunNoise(), 0);
        EXPECT_EQ(shownChecked, UINT(BST_CHECKED));
        EXPECT_EQ(Layer()->func, c.expected);
    }
}

TEST_F(NoiseDialogTest, EveryFieldEditsItsOwnValue) {
    TEX* t = Layer();
    // The values follow the list order: the depth, eleventh and last, opens showing 11.5000 and
    // ends as -24.75.
    ExpectBindings("Distortion",
                   {{IDC_NOISE_POS_X, &t->dist_pos.x},
                    {IDC_NOISE_POS_Y, &t->dist_pos.y},
                    {IDC_NOISE_POS_Z, &t->dist_pos.z},
                    {IDC_NOISE_ROT_X, &t->dist_rot.x},
                    {IDC_NOISE_ROT_Y, &t->dist_rot.y},
                    {IDC_NOISE_ROT_Z, &t->dist_rot.z},
                    {IDC_NOISE_SIZE_X, &t->dist_size.x},
                    {IDC_NOISE_SIZE_Y, &t->dist_size.y},
                    {IDC_NOISE_SIZE_Z, &t->dist_size.z},
                    {IDC_NOISE_FACTOR, &t->dist_factor},
                    {IDC_NOISE_DEPTH, &t->turb_depth}},
                   IDC_NOISE_OK, [&] { return RunNoise(); });
    // Typing numbers leaves the flags and the function code alone.
    EXPECT_EQ(t->func, FUNC_MONOCHROME);
}

// Zero is stored for depth and size without being clamped, and Cancel takes nothing back. The
// untouched size X keeps its default of 1.
TEST_F(NoiseDialogTest, NumbersAreStoredAsTypedAndStayAfterCancel) {
    TypeInto("Distortion", IDC_NOISE_DEPTH, "0");
    TypeInto("Distortion", IDC_NOISE_ROT_Y, "-12.5");
    TypeInto("Distortion", IDC_NOISE_SIZE_Z, "0");
    ClickButton("Distortion", IDC_NOISE_CANCEL);
    EXPECT_EQ(RunNoise(), 0);
    EXPECT_EQ(Layer()->turb_depth, 0);
    EXPECT_EQ(Layer()->dist_rot.y, -12.5);
    EXPECT_EQ(Layer()->dist_size.z, 0);
    EXPECT_EQ(Layer()->dist_size.x, 1);
    EXPECT_EQ(Layer()->func, FUNC_MONOCHROME);
}

// A layer read from a texture file with both distortion flags opens with "Noise" marked, the
// way the texture is evaluated; clicking "Noise" then clears the turbulence flag only.
TEST_F(NoiseDialogTest, LayerFromAFileWithBothFlagsOpensAsNoise) {
    const std::string path = TempPath("both_flags.tx");
    Layer()->func = FUNC_WOOD | DIST_NOISE | DIST_TURB;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WriteTextureList(file, Layer()));
    // Closing flushes the buffered records to disk before the texture dialog loads them.
    std::fclose(file);

    ED_OBJ* other = MakeObject(TYPE_PLANE);
    harness::AnswerFileDialog(path);
    // Both dialogs draw on one queue: the distortion steps run while that dialog is open on top of
    // the texture dialog, and the last click comes after it has closed.
    ClickButton("Texture", IDC_TEX_LOAD);
    ClickButton("Texture", IDC_TEX_DISTORTION);
    UINT noise = 0, turb = 0, off = 0;
    Check("Distortion", [&](HWND d) {
        noise = IsDlgButtonChecked(d, IDC_NOISE_NOISE);
        turb = IsDlgButtonChecked(d, IDC_NOISE_TURB);
        off = IsDlgButtonChecked(d, IDC_NOISE_OFF);
    });
    ClickButton("Distortion", IDC_NOISE_NOISE);
    ClickButton("Distortion", IDC_NOISE_OK);
    ClickButton("Texture", IDC_TEX_OK);
    EXPECT_EQ(Run(DLG_TEXTURE, TEXTUREPARAMPROC, &other->tex), 0);
    EXPECT_EQ(noise, UINT(BST_CHECKED));
    EXPECT_EQ(turb, UINT(BST_UNCHECKED));
    EXPECT_EQ(off, UINT(BST_UNCHECKED));
    ASSERT_NE(other->tex, nullptr);
    EXPECT_EQ(other->tex->func, FUNC_WOOD | DIST_NOISE);
}

}  // namespace
