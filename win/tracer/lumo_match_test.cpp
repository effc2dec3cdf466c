// The tracer window and the command-line tracer lumo give the same file for the same scene,
// size and aspect ratio.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win16/harness.h"
#include "testing/file_bytes.h"
#include "testing/random_scene.h"
#include "testing/run_program.h"
#include "testing/scene_files.h"
#include "win/project_history.h"
#include "win/resources/lumodlg.h"
#include "win/scene_edit.h"
#include "win/tracer/live_trace.h"
#include "win/tracer/live_window.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/tracer_index.h"
#include "win/tracer/tracer_test_support.h"

namespace {

using lumo_test::Bytes;
using lumo_test::ReadBytes;

class LumoMatch : public TracerTest {
  protected:
    // lumo's picture of the scene file at width x height; aspect is its -a option, or empty
    // for the scene's own ratio.
    void RunLumo(const std::string& sceneFile, int width, int height, const std::string& aspect,
                 const std::string& picture) {
        std::vector<std::string> args = {sceneFile, "-x" + std::to_string(width),
                                         "-y" + std::to_string(height)};
        if (!aspect.empty()) args.push_back(aspect);
        args.push_back("-o" + picture);
        const lumo_test::Finished run = lumo_test::RunLumo(args);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }

    // A new tracer window of width x height traces the project's scene and saves it; returns
    // how often its index was built.
    long long TraceAndSave(int width, int height, const std::string& picture) {
        HWND tracer = OpenTracer(width, height);
        EXPECT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
        harness::PumpUntilIdle();
        const long long builds = TraceStateOf(tracer)->index->Builds();
        harness::AnswerFileDialog(picture);
        harness::AnswerMessageBox(IDOK);
        EXPECT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
        harness::PumpUntilIdle();
        DestroyWindow(tracer);
        harness::PumpUntilIdle();
        return builds;
    }

    void ExpectSamePictures(const std::string& own, const std::string& lumos, int width,
                            int height) {
        const Bytes ownBytes = ReadBytes(own);
        EXPECT_EQ(ownBytes.size(), 18u + 3u * width * height);
        EXPECT_TRUE(ownBytes == ReadBytes(lumos)) << own << " and " << lumos << " differ";
        // Equal because there is a picture, not because both are black.
        EXPECT_TRUE(std::any_of(ownBytes.begin() + std::min<std::size_t>(18, ownBytes.size()),
                                ownBytes.end(), [](std::uint8_t b) { return b != 0; }))
            << own << " is black";
    }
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

        const std::string sceneFile = TempPath(name + ".sc");
        ASSERT_TRUE(lumo_test::WriteSceneFile(sceneFile, Scene()));

        char aspect[40] = "";
        if (c.onCommandLine) std::snprintf(aspect, sizeof aspect, "-a%.17g", c.aspect);
        const std::string lumoPicture = TempPath(name + "_lumo.tga");
        RunLumo(sceneFile, c.width, c.height, aspect, lumoPicture);
        const std::string ownPicture = TempPath(name + "_window.tga");
        TraceAndSave(c.width, c.height, ownPicture);
        ExpectSamePictures(ownPicture, lumoPicture, c.width, c.height);
    }
}

// The sample scenes (mirrors, glass, boolean links, quadrics, layered textures) opened with
// the project's Open, which gives a scene the project's aspect ratio 1.3, trace as lumo traces
// the same files with -a1.3.
TEST_F(LumoMatch, OpenedSampleScenesEqualLumosPictures) {
    const char* names[] = {"demo", "glass", "mirrors", "cavity", "quadric", "textures"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string sceneFile = lumo_test::SamplePath(std::string(name) + ".sc");
        ASSERT_FALSE(ReadBytes(sceneFile).empty()) << sceneFile;
        harness::AnswerFileDialog(sceneFile);
        ASSERT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_OPEN));
        harness::PumpUntilIdle();
        ASSERT_NE(Scene(), nullptr);
        ASSERT_EQ(Scene()->aspect, 1.3);

        const std::string lumoPicture = TempPath(std::string(name) + "_lumo.tga");
        RunLumo(sceneFile, 41, 27, "-a1.3", lumoPicture);
        const std::string ownPicture = TempPath(std::string(name) + "_window.tga");
        TraceAndSave(41, 27, ownPicture);
        ExpectSamePictures(ownPicture, lumoPicture, 41, 27);
    }
}

// A scene of 10,000 objects (some 30,000 records) opens in the project and traces in the
// window, through its index, as lumo traces its file with -a1.3.
TEST_F(LumoMatch, TenThousandObjectsTraceAsLumoTracesThem) {
    HeapAllocator heap;
    SCENE* spheres = RandomScene(heap, 10000, 16);
    ASSERT_NE(spheres, nullptr);
    const std::string sceneFile = TempPath("spheres.sc");
    ASSERT_TRUE(lumo_test::WriteSceneFile(sceneFile, spheres));
    ReleaseScene(heap, spheres);
    harness::AnswerFileDialog(sceneFile);
    ASSERT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_OPEN));
    harness::PumpUntilIdle();
    ASSERT_NE(Scene(), nullptr);

    const std::string lumoPicture = TempPath("spheres_lumo.tga");
    RunLumo(sceneFile, 40, 30, "-a1.3", lumoPicture);
    const std::string ownPicture = TempPath("spheres_window.tga");
    // Traced through the spatial index, built once for the whole picture.
    EXPECT_EQ(TraceAndSave(40, 30, ownPicture), 1);
    ExpectSamePictures(ownPicture, lumoPicture, 40, 30);
}

// The live picture follows every change of the scene, a move and an undo, starting again at
// the coarse pass each time, and each finished picture saved is lumo's of the scene as it is
// then; "&Trace" afterwards traces line by line as ever.
TEST_F(LumoMatch, TheLivePictureFollowsEachChangeAndEndsOnLumosPicture) {
    constexpr int W = 40, H = 30;
    HWND tracer = OpenTracer(W, H);
    TRACESTATE* state = TraceStateOf(tracer);
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_LIVE_TRACE));
    harness::PumpUntilIdle();
    ASSERT_NE(state->live, nullptr);
    int picture = 0;
    // Lets the picture finish, takes it as the window's timer does, saves it and compares it
    // with lumo's of the project's scene as it is now.
    const auto expectLumos = [&] {
        state->live->WaitForStep(1);
        SendMessage(tracer, WM_TIMER, LIVE_TIMER, 0);
        EXPECT_EQ(harness::Text(tracer), "Live 1/1");
        const std::string name = "live" + std::to_string(++picture);
        const std::string sceneFile = TempPath(name + ".sc");
        ASSERT_TRUE(lumo_test::WriteSceneFile(sceneFile, Scene()));
        RunLumo(sceneFile, W, H, "-a1.3", TempPath(name + "_lumo.tga"));
        harness::AnswerFileDialog(TempPath(name + ".tga"));
        harness::AnswerMessageBox(IDOK);
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
        harness::PumpUntilIdle();
        ExpectSamePictures(TempPath(name + ".tga"), TempPath(name + "_lumo.tga"), W, H);
    };
    expectLumos();
    const Bytes first = ReadBytes(TempPath("live1.tga"));

    // A drag step: the next tick starts again.
    ED_OBJ* sphere = Scene()->objects;
    MoveSceneObject(project, sphere, {sphere->pos.x + 6, sphere->pos.y + 2, sphere->pos.z});
    SendMessage(tracer, WM_TIMER, LIVE_TIMER, 0);
    EXPECT_EQ(state->live->Starts(), 2);
    expectLumos();
    EXPECT_FALSE(ReadBytes(TempPath("live2.tga")) == first);

    // Undo puts another scene in the project's place: started again, back to the first.
    RecordSceneStep(project);
    UndoSceneStep(project);
    SendMessage(tracer, WM_TIMER, LIVE_TIMER, 0);
    EXPECT_EQ(state->live->Starts(), 3);
    expectLumos();
    EXPECT_TRUE(ReadBytes(TempPath("live3.tga")) == first);
    // Nothing changed: the picture stays.
    SendMessage(tracer, WM_TIMER, LIVE_TIMER, 0);
    EXPECT_EQ(state->live->Starts(), 3);

    // "&Trace" ends the live picture and traces line by line.
    TraceToTheEnd(tracer);
    EXPECT_EQ(state->live, nullptr);
    EXPECT_TRUE(IsElapsedTitle(harness::Text(tracer)));
}

}  // namespace
