/*
 * Runs the camera dialog against a scene record made for each test. The steps are queued first and
 * played in order once Run opens the dialog, so the expectations on the record come after Run
 * returns.
 */
#include "win/dialogs/camera_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/scene/scene_defaults.h"
#include "win/dialogs/dialog_test_support.h"
#include "win/record_alloc.h"
#include "win/resources/lumodlg.h"

namespace {

class CameraDialogTest : public DialogTest {
  protected:
    // The scene is allocated after the base fixture has started and released before it ends,
    // because the record allocator depends on what that fixture sets up.
    void SetUp() override {
        DialogTest::SetUp();
        scene = NewRecord<SCENE>(RecordAlloc());
        ASSERT_NE(scene, nullptr);
        SetSceneDefaults(scene);
    }
    void TearDown() override {
        ReleaseScene(RecordAlloc(), scene);
        DialogTest::TearDown();
    }
    SCENE* scene = nullptr;
};

// The seven fields show the camera and write each typed number into the scene record, the
// aspect ratio included; Cancel keeps what was typed, as the object dialogs do.
TEST_F(CameraDialogTest, ShowsTheCameraAndStoresEveryField) {
    scene->cam_pos = {1, 2, -100};
    scene->cam_rot = {5, 0, 0};
    std::string shown[7];
    const int ids[7] = {IDC_OBJ_POS_X, IDC_OBJ_POS_Y, IDC_OBJ_POS_Z, IDC_OBJ_ROT_X,
                        IDC_OBJ_ROT_Y, IDC_OBJ_ROT_Z, IDC_OBJ_ASPECT};
    // Queued ahead of the typing, so it captures the fields as the dialog first filled them.
    Check("Camera", [&](HWND d) {
        for (int i = 0; i < 7; ++i) shown[i] = FieldText(d, ids[i]);
    });
    // Each value differs from the one shown before it, so a field that was not stored fails its
    // expectation.
    const char* typed[7] = {"10", "-20", "-250", "15", "-30", "2", "1.5"};
    for (int i = 0; i < 7; ++i) TypeInto("Camera", ids[i], typed[i]);
    ClickButton("Camera", IDC_OBJ_CANCEL);
    EXPECT_EQ(Run(DLG_CAMERA, CAMERAPARAMPROC, &scene), 0);
    // The aspect ratio is not set above: 1.3000 comes from SetSceneDefaults.
    const std::string expected[7] = {"1.0000", "2.0000", "-100.0000", "5.0000",
                                     "0.0000", "0.0000", "1.3000"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(shown[i], expected[i]) << i;
    EXPECT_EQ(scene->cam_pos.x, 10);
    EXPECT_EQ(scene->cam_pos.y, -20);
    EXPECT_EQ(scene->cam_pos.z, -250);
    EXPECT_EQ(scene->cam_rot.x, 15);
    EXPECT_EQ(scene->cam_rot.y, -30);
    EXPECT_EQ(scene->cam_rot.z, 2);
    EXPECT_EQ(scene->aspect, 1.5);
}

TEST_F(CameraDialogTest, WithoutASceneTheDialogSaysSoAndEnds) {
    // The address handed over is valid and only the pointer stored there is null, which tells this
    // case, ending with -1, from a normal close with 0.
    SCENE* none = nullptr;
    harness::AnswerMessageBox(IDOK);
    EXPECT_EQ(Run(DLG_CAMERA, CAMERAPARAMPROC, &none), -1);
}

}  // namespace
