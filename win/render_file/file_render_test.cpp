// A render to file gives lumo's picture of the saved scene byte for byte, whatever the format,
// size, samples and threads; a stopped one is a picture lumo -c continues to lumo's picture; a
// file that cannot be begun is refused with the pipeline's own message.

#include "win/render_file/file_render.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/noise.h"
#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "testing/file_bytes.h"
#include "testing/run_program.h"
#include "testing/scene_files.h"
#include "testing/test_allocator.h"

namespace {

using lumo_test::ReadBytes;

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "file_render_" + name;
}

// A sample scene as the workbench opens it, and its file, which lumo is given.
struct OpenedSample {
    lumo_test::TestAllocator alloc;
    SCENE* scene = nullptr;
    std::string file;

    explicit OpenedSample(const std::string& sample) : file(lumo_test::SamplePath(sample)) {
        FillLattice();  // as the workbench does when it starts
        scene = lumo_test::LoadSample(alloc, sample);
    }
    ~OpenedSample() {
        if (scene != nullptr) ReleaseScene(alloc, scene);
    }
    OpenedSample(const OpenedSample&) = delete;
    OpenedSample& operator=(const OpenedSample&) = delete;
};

void RunLumo(std::vector<std::string> args) {
    const lumo_test::Finished run = lumo_test::RunLumo(args);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
}

// lumo's picture for the same options: beside the render's, with the same ending.
std::string LumosPicture(const FileRenderOptions& o) {
    const std::size_t dot = o.fileName.rfind('.');
    return o.fileName.substr(0, dot) + "_lumo" + o.fileName.substr(dot);
}

std::vector<std::string> LumoArgs(const FileRenderOptions& o) {
    return {o.sceneName, "-x" + std::to_string(o.width), "-y" + std::to_string(o.height),
            "-s" + std::to_string(o.samples), "-o" + LumosPicture(o)};
}

void ExpectRendered(FileRender& render, FileRender::State state) {
    render.Wait();
    EXPECT_EQ(render.state(), state) << render.message();
    EXPECT_EQ(render.message(), "");
}

TEST(FileRender, GivesLumosPictureOfTheSceneFileByteForByte) {
    struct Case {
        const char* sample;
        const char* picture;
        int width, height, samples, threads;
    };
    const Case cases[] = {
        {"glass.sc", "glass.png", 64, 48, 1, 0},   {"glass.sc", "glass.tga", 64, 48, 1, 3},
        {"demo.sc", "demo_s2.png", 37, 23, 2, 1},  {"textures.sc", "textures.tga", 50, 40, 3, 4},
        {"quadric.sc", "quadric.PNG", 1, 1, 1, 0}, {"mirrors.sc", "mirrors_tall.png", 9, 61, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        OpenedSample saved(c.sample);
        ASSERT_NE(saved.scene, nullptr);
        const FileRenderOptions options{TempPath(c.picture), saved.file, c.width, c.height,
                                        c.samples,           c.threads};
        std::string message;
        auto render = FileRender::Start(*saved.scene, options, &message);
        ASSERT_NE(render, nullptr) << message;
        ExpectRendered(*render, FileRender::State::Complete);
        EXPECT_EQ(render->RowsDone(), c.height);
        RunLumo(LumoArgs(options));
        const auto bytes = ReadBytes(options.fileName);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, ReadBytes(LumosPicture(options)));
    }
}

TEST(FileRender, TracesTheSceneAsItWasWhenStartedWhileTheProjectChangesIt) {
    OpenedSample saved("glass.sc");
    ASSERT_NE(saved.scene, nullptr);
    const FileRenderOptions options{TempPath("snapshot.png"), saved.file, 80, 60, 1, 2};
    std::string message;
    auto render = FileRender::Start(*saved.scene, options, &message);
    ASSERT_NE(render, nullptr) << message;
    // The project moves on: another camera and the first object elsewhere.
    saved.scene->cam_pos.x += 3.0;
    saved.scene->objects->pos.y += 1.0;
    ExpectRendered(*render, FileRender::State::Complete);
    RunLumo(LumoArgs(options));
    EXPECT_EQ(ReadBytes(options.fileName), ReadBytes(LumosPicture(options)));
}

TEST(FileRender, AStoppedRenderIsAPictureLumoContinuesToItsOwn) {
    for (const char* picture : {"stopped.png", "stopped.tga"}) {
        SCOPED_TRACE(picture);
        OpenedSample saved("glass.sc");
        ASSERT_NE(saved.scene, nullptr);
        const FileRenderOptions options{TempPath(picture), saved.file, 320, 240, 2, 1};
        std::string message;
        auto render = FileRender::Start(*saved.scene, options, &message);
        ASSERT_NE(render, nullptr) << message;
        // Some rows in, far from the end: one thread takes many times longer for the rest
        // than the stop takes to be seen.
        while (render->RowsDone() < 3 && render->state() == FileRender::State::Running)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        render->Stop();
        ExpectRendered(*render, FileRender::State::Stopped);
        const int rows = render->RowsDone();
        EXPECT_GE(rows, 3);
        EXPECT_LT(rows, options.height);

        std::vector<std::string> resume = LumoArgs(options);
        resume.back() = "-o" + options.fileName;
        resume.push_back("-c");
        const lumo_test::Finished run = lumo_test::RunLumo(resume);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("Continuing"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(std::to_string(rows) + " of 240"), std::string::npos) << run.out;
        RunLumo(LumoArgs(options));
        EXPECT_EQ(ReadBytes(options.fileName), ReadBytes(LumosPicture(options)));
    }
}

TEST(FileRender, RefusesWhatLumoRefusesWithItsMessage) {
    OpenedSample saved("demo.sc");
    ASSERT_NE(saved.scene, nullptr);
    // A copy of the scene file, to be named as the picture too.
    const std::string sceneCopy = TempPath("scene_itself.sc");
    ASSERT_TRUE(lumo_test::WriteBytes(sceneCopy, ReadBytes(saved.file)));
    struct Case {
        FileRenderOptions options;
        std::string message;
    };
    const Case cases[] = {
        {{TempPath("no_such_folder/p.png"), saved.file, 10, 10, 1, 0},
         "Could not create '" + TempPath("no_such_folder/p.png") + "'.\n"},
        {{TempPath("wide.png"), saved.file, 32768, 10, 1, 0},
         "Picture size 32768 x 10: width and height must be 1 to 32767.\n"},
        {{TempPath("flat.tga"), saved.file, 10, 0, 1, 0},
         "Picture size 10 x 0: width and height must be 1 to 32767.\n"},
        {{TempPath("fine.png"), saved.file, 10, 10, 17, 0},
         "The antialiasing (-s) must be a number of 1 to 16.\n"},
        {{sceneCopy, sceneCopy, 10, 10, 1, 0},
         "The output file '" + sceneCopy + "' is the scene file.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.fileName);
        std::string message;
        EXPECT_EQ(FileRender::Start(*saved.scene, c.options, &message), nullptr);
        EXPECT_EQ(message, c.message);
    }
    // The scene file named as the picture is left as it was.
    EXPECT_EQ(ReadBytes(sceneCopy), ReadBytes(saved.file));
}

}  // namespace
