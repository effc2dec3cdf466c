// The tracer window and the command-line tracer lumo give the same file for the same scene,
// size and aspect ratio.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/scene/scene_file.h"
#include "platform/win16/harness.h"
#include "win/lumodlg.h"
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

using LumoMatch = TracerTest;

TEST_F(LumoMatch, SavedPictureEqualsLumosPicture) {
    const fs::path lumo = LumoProgram();
    if (lumo.empty() || !fs::exists(lumo)) GTEST_SKIP() << "lumo is not built: " << lumo;
    const fs::path folder =
        fs::temp_directory_path() / ("lumo_tracer_match_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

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

        const fs::path sceneFile = folder / (name + ".sc");
        std::FILE* file = std::fopen(sceneFile.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(WriteScene(file, Scene()));
        ASSERT_EQ(std::fclose(file), 0);

        char aspect[40] = "";
        if (c.onCommandLine) std::snprintf(aspect, sizeof aspect, "-a%.17g", c.aspect);
        const fs::path lumoPicture = folder / (name + "_lumo.tga");
        const std::string command = "'" + lumo.string() + "' '" + sceneFile.string() + "' -x" +
                                    std::to_string(c.width) + " -y" + std::to_string(c.height) +
                                    " " + aspect + " '-o" + lumoPicture.string() +
                                    "' </dev/null >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;

        HWND tracer = OpenTracer(c.width, c.height);
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
        harness::PumpUntilIdle();
        const fs::path ownPicture = folder / (name + "_window.tga");
        harness::AnswerFileDialog(ownPicture.string());
        harness::AnswerMessageBox(IDOK);
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
        harness::PumpUntilIdle();

        const std::vector<char> own = FileBytes(ownPicture);
        EXPECT_EQ(own.size(), 18u + 3u * c.width * c.height);
        EXPECT_TRUE(own == FileBytes(lumoPicture)) << "the pictures differ";
        DestroyWindow(tracer);
        harness::PumpUntilIdle();
    }
    fs::remove_all(folder);
}

}  // namespace
