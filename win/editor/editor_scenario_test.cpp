// A scene built from nothing in the editor, saved, and rendered by the command-line tracer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/run_program.h"
#include "win/editor/editor_test_support.h"

namespace {

class EditorScenario : public EditorTest {
  protected:
    // Inserts a sphere of the radius (at the middle of the 400 x 300 area) and drags it from
    // there to x in the same row; the new sphere, at the head of the list.
    ED_OBJ* InsertSphereDraggedTo(double radius, int x) {
        Choose(editor, CMD_INSERT_SPHERE);
        ED_OBJ* sphere = Scene()->objects;
        if (!sphere) return nullptr;
        sphere->size.x = radius;
        harness::Drag(editor, 200, 150, x, 150);
        harness::PumpUntilIdle();
        return sphere;
    }
    // Saves the project's scene under name in the test's folder; its path.
    std::string SaveProjectAs(const std::string& name) {
        const std::string path = TempPath(name);
        harness::AnswerFileDialog(path);
        Choose(project, CMD_PROJECT_SAVE);
        return path;
    }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> bgr;  // rows as stored
    int Brightness(int x, int row) const {
        const size_t at = (size_t(row) * width + x) * 3;
        return bgr[at] + bgr[at + 1] + bgr[at + 2];
    }
};

// An uncompressed 24-bit TGA file.
Picture ReadTga(const std::string& path) {
    const std::vector<unsigned char> bytes = lumo_test::ReadBytes(path);
    Picture p;
    if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 24) return p;
    p.width = bytes[12] | bytes[13] << 8;
    p.height = bytes[14] | bytes[15] << 8;
    const size_t start = 18 + bytes[0];
    if (bytes.size() < start + size_t(p.width) * p.height * 3) return {};
    p.bgr.assign(bytes.begin() + start, bytes.begin() + start + size_t(p.width) * p.height * 3);
    return p;
}

TEST_F(EditorScenario, BuildCutSaveAndRender) {
    // A light dragged up and to the left (400 x 300 pixels span 200 x 200 units at z = 0),
    // then toward the camera in the side view.
    Choose(editor, CMD_INSERT_LIGHT);
    harness::Drag(editor, 200, 150, 80, 60);
    harness::PumpUntilIdle();
    ED_OBJ* light = Scene()->lights;
    ASSERT_NE(nullptr, light);
    EXPECT_NEAR(-60.0, light->pos.x, 1e-9);
    EXPECT_NEAR(60.0, light->pos.y, 1e-9);
    Choose(editor, CMD_VIEW_ZY);
    const POINT side = At(light->pos);
    harness::Drag(editor, side.x, side.y, side.x - 120, side.y);
    harness::PumpUntilIdle();
    EXPECT_NEAR(-60.0, light->pos.z, 0.1);
    Choose(editor, CMD_VIEW_XY);

    // The body: a sphere of radius 30 dragged 5 units to the right.
    ED_OBJ* body = InsertSphereDraggedTo(30, 210);
    ASSERT_NE(nullptr, body);
    EXPECT_NEAR(5.0, body->pos.x, 1e-9);
    const std::string whole = SaveProjectAs("whole.sc");

    // The cutter: radius 25, dragged onto the body's right rim.
    ED_OBJ* cutter = InsertSphereDraggedTo(25, 270);
    ASSERT_NE(nullptr, cutter);
    ASSERT_NE(body, cutter);
    EXPECT_NEAR(35.0, cutter->pos.x, 1e-9);

    // Cutter AND NOT body: click the cutter, the command, then the body.
    harness::Click(editor, 270, 150);
    harness::PumpUntilIdle();
    ASSERT_TRUE(harness::ChooseMenuCommand(editor, CMD_AND_NOT));
    harness::PumpUntilIdle();
    harness::Click(editor, 210, 150);
    harness::PumpUntilIdle();
    ASSERT_EQ(body, Scene()->objects);
    ASSERT_EQ(cutter, body->operands);
    EXPECT_EQ(TYPE_SPHERE | OP_AND_NOT, cutter->type);
    const std::string cut = SaveProjectAs("cut.sc");

    Picture pictures[2];
    const std::string scenes[2] = {whole, cut};
    for (int i = 0; i < 2; ++i) {
        const std::string tga = scenes[i] + ".tga";
        const lumo_test::Finished run =
            lumo_test::RunLumo({scenes[i], "-x81", "-y61", "-o" + tga, "-j1"});
        ASSERT_EQ(0, run.status) << run.out << run.err;
        pictures[i] = ReadTga(tga);
        ASSERT_EQ(81, pictures[i].width) << tga;
        ASSERT_EQ(61, pictures[i].height) << tga;
    }
    // The middle row: the body spans columns 20 to 69; near its right rim the rays now pass
    // through the bite and see the black background, while its left half is unchanged.
    const int row = 30;
    EXPECT_GT(pictures[0].Brightness(67, row), 0);
    EXPECT_EQ(0, pictures[1].Brightness(67, row));
    for (int x : {25, 40}) {
        EXPECT_GT(pictures[1].Brightness(x, row), 0) << x;
        EXPECT_EQ(pictures[0].Brightness(x, row), pictures[1].Brightness(x, row)) << x;
    }
    EXPECT_EQ(0, pictures[1].Brightness(5, row));
}

}  // namespace
