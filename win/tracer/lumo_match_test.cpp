// The tracer window and the command-line tracer lumo give the same file for the same scene,
// size and aspect ratio.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/scene/scene_file.h"
#include "platform/win16/harness.h"
#include "win/resources/lumodlg.h"
#include "win/tracer/tracer_test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path LumoProgram() {
    const char* dir = std::getenv("LUMO_BINARY_DIR");
    return dir ? fs::path(dir) / "dos" / "lumo" : fs::path();
}

class LumoMatch : public TracerTest {
  protected:
    void SetUp() override {
        TracerTest::SetUp();
        lumo_ = LumoProgram();
        if (lumo_.empty() || !fs::exists(lumo_)) GTEST_SKIP() << "lumo is not built: " << lumo_;
        folder_ = fs::temp_directory_path() /
                  ("lumo_tracer_match_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        TracerTest::TearDown();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // lumo's picture of the scene file at width x height; aspect is its -a option, or empty
    // for the scene's own ratio.
    void RunLumo(const fs::path& sceneFile, int width, int height, const std::string& aspect,
                 const fs::path& picture) {
        const std::string command = "'" + lumo_.string() + "' '" + sceneFile.string() + "' -x" +
                                    std::to_string(width) + " -y" + std::to_string(height) + " " +
                                    aspect + " '-o" + picture.string() + "' </dev/null >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // A new tracer window of width x height traces the project's scene and saves it.
    void TraceAndSave(int width, int height, const fs::path& picture) {
        HWND tracer = OpenTracer(width, height);
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
        harness::PumpUntilIdle();
        harness::AnswerFileDialog(picture.string());
        harness::AnswerMessageBox(IDOK);
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
        harness::PumpUntilIdle();
        DestroyWindow(tracer);
        harness::PumpUntilIdle();
    }

    void ExpectSamePictures(const fs::path& own, const fs::path& lumos, int width, int height) {
        const std::vector<char> ownBytes = FileBytes(own);
        EXPECT_EQ(ownBytes.size(), 18u + 3u * width * height);
        EXPECT_TRUE(ownBytes == FileBytes(lumos)) << own << " and " << lumos << " differ";
        // Equal because there is a picture, not because both are black.
        EXPECT_TRUE(std::any_of(ownBytes.begin() + std::min<std::size_t>(18, ownBytes.size()),
                                ownBytes.end(), [](char b) { return b != 0; }))
            << own << " is black";
    }

    fs::path lumo_;
    fs::path folder_;
};

TEST_F(LumoMatch, SavedPictureEqualsLumosPicture) {
    struct Case {
        int width;
        int height;
        double aspect;
        bool onCommandLine;  // lumo is given the aspect with -a, else takes the scene's
    };
    // Even and odd sizes, the project's aspect and others.
    const Case cases[] = {{40, 30, 1.3, true},
                          {31, 17, 1.3, true},
                          {24, 25, 0.75, true},
                          {3, 1, 2.0, true},
                          {33, 20, 0.9, false}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(name);
        Scene()->aspect = c.aspect;

        const fs::path sceneFile = folder_ / (name + ".sc");
        std::FILE* file = std::fopen(sceneFile.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(WriteScene(file, Scene()));
        ASSERT_EQ(std::fclose(file), 0);

        char aspect[40] = "";
        if (c.onCommandLine) std::snprintf(aspect, sizeof aspect, "-a%.17g", c.aspect);
        const fs::path lumoPicture = folder_ / (name + "_lumo.tga");
        RunLumo(sceneFile, c.width, c.height, aspect, lumoPicture);
        const fs::path ownPicture = folder_ / (name + "_window.tga");
        TraceAndSave(c.width, c.height, ownPicture);
        ExpectSamePictures(ownPicture, lumoPicture, c.width, c.height);
    }
}

// The sample scenes (mirrors, glass, boolean links, quadrics, layered textures) opened with
// the project's Open, which gives a scene the project's aspect ratio 1.3, trace as lumo traces
// the same files with -a1.3.
TEST_F(LumoMatch, OpenedSampleScenesEqualLumosPictures) {
    const char* source = std::getenv("LUMO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const char* names[] = {"demo", "glass", "mirrors", "cavity", "quadric", "textures"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const fs::path sceneFile = fs::path(source) / "samples" / (std::string(name) + ".sc");
        ASSERT_TRUE(fs::exists(sceneFile)) << sceneFile;
        harness::AnswerFileDialog(sceneFile.string());
        ASSERT_TRUE(harness::ChooseMenuCommand(project_, CMD_PROJECT_OPEN));
        harness::PumpUntilIdle();
        ASSERT_NE(Scene(), nullptr);
        ASSERT_EQ(Scene()->aspect, 1.3);

        const fs::path lumoPicture = folder_ / (std::string(name) + "_lumo.tga");
        RunLumo(sceneFile, 41, 27, "-a1.3", lumoPicture);
        const fs::path ownPicture = folder_ / (std::string(name) + "_window.tga");
        TraceAndSave(41, 27, ownPicture);
        ExpectSamePictures(ownPicture, lumoPicture, 41, 27);
    }
}

}  // namespace
