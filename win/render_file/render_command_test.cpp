// The project window's "&Render" through the layer's harness: the dialog's fields, the render in
// the background with its progress window, "&Stop", and the refusals, each ending on lumo's own
// bytes for the same scene file and options.

#include "win/render_file/render_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/scene/record_list.h"
#include "platform/win16/harness.h"
#include "testing/file_bytes.h"
#include "testing/file_limit.h"
#include "testing/run_program.h"
#include "testing/scene_files.h"
#include "testing/test_allocator.h"
#include "testing/workbench/message_boxes.h"
#include "testing/workbench/workbench_fixture.h"
#include "win/all_procs.h"
#include "win/resources/lumodlg.h"
#include "win/scene_edit.h"

namespace {

using lumo_test::ReadBytes;

// The buffer takes 255 characters and the terminator; a longer text comes back cut, so the paths
// compared with it must stay shorter than that.
std::string FieldText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The field is emptied first, so a default such as "320" cannot mix with the typed text. An empty
// text leaves the field blank, which the refusal test uses for the height.
void Replace(HWND dialog, int id, const std::string& text) {
    SetDlgItemText(dialog, id, "");
    harness::TypeText(GetDlgItem(dialog, id), text);
}

// Kept as text rather than numbers, so a test can type what is no number at all, such as "12x" or
// nothing.
struct Fields {
    std::string width, height, samples, file;
};

class RenderCommandTest : public WorkbenchFixture {
  protected:
    RenderCommandTest() : WorkbenchFixture(AllWorkbenchProcs()) {}

    void Open(const std::string& sceneFile) {
        // The answer is queued before the command is chosen, because the file dialog comes up and
        // has to close within Choose.
        harness::AnswerFileDialog(sceneFile);
        ASSERT_NO_FATAL_FAILURE(Choose(CMD_PROJECT_OPEN));
        ASSERT_NE(Scene(), nullptr);
        // Opening shows a dialog of its own. The list starts afresh here so that later checks,
        // such as "no dialogs shown", speak of the render alone.
        harness::ClearShownDialogs();
    }

    // Chooses "&Render", records what dialog 1100 shows first, types the fields and clicks OK;
    // then runs the next step in whatever loop runs after that.
    void RenderWith(const Fields& fields, Fields* shown = nullptr,
                    std::function<void()> next = {}) {
        // Dialog 1100 is modal, so Choose does not return while it is open and the typing has to
        // be queued beforehand. The step holds a copy of the fields but just the pointer to shown,
        // whose target must live until the step has run.
        harness::QueueStep([=] {
            HWND dialog = harness::FindTopWindow(nullptr, "Render to file");
            ASSERT_NE(dialog, 0);
            if (shown) {
                *shown = {FieldText(dialog, IDC_RENDER_WIDTH), FieldText(dialog, IDC_RENDER_HEIGHT),
                          FieldText(dialog, IDC_RENDER_SAMPLES),
                          FieldText(dialog, IDC_RENDER_FILE)};
            }
            Replace(dialog, IDC_RENDER_WIDTH, fields.width);
            Replace(dialog, IDC_RENDER_HEIGHT, fields.height);
            Replace(dialog, IDC_RENDER_SAMPLES, fields.samples);
            Replace(dialog, IDC_RENDER_FILE, fields.file);
            harness::Click(GetDlgItem(dialog, IDC_RENDER_OK), 5, 5);
        });
        // After a started render this step finds the progress window. After a refusal dialog 1100
        // is still open and its loop goes on, so a test of a refusal must pass a step that clicks
        // Cancel.
        if (next) harness::QueueStep(next);
        ASSERT_NO_FATAL_FAILURE(Choose(CMD_PROJECT_RENDER));
    }

    // Lets the progress window poll until it closes at the render's end; the lines it showed.
    std::vector<std::string> WaitForTheEnd() {
        std::vector<std::string> lines;
        // With 5 ms of sleep a round this gives up after 100 seconds at the earliest, so a render
        // that hangs fails the test instead of blocking it.
        for (int i = 0; i < 20000; ++i) {
            harness::PumpUntilIdle();
            HWND progress = harness::FindTopWindow(nullptr, "Rendering");
            // The progress window is destroyed by its own poll once the render is no longer
            // running, and that poll waits for the render first. Its absence therefore means the
            // picture can be read.
            if (!progress) return lines;
            const std::string text = FieldText(progress, IDC_PROGRESS_LINES);
            // The window refreshes every 100 ms and is read about every 5 ms, so the same text is
            // seen many times over; a repeat is dropped.
            if (lines.empty() || lines.back() != text) lines.push_back(text);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "the render did not end";
        return lines;
    }

    // Both output streams come back joined, so a caller can look for a phrase without knowing
    // which one lumo wrote it to.
    std::string Lumo(const std::vector<std::string>& args) {
        const lumo_test::Finished run = lumo_test::RunLumo(args);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        return run.out + run.err;
    }
};

TEST_F(RenderCommandTest, TheDialogRendersTheOpenedFileToLumosBytes) {
    // Object order matters to quadric.sc's pixels; the scene with aspect 1 shows that the
    // picture has the file's aspect, not the one the project puts on an opened scene.
    lumo_test::TestAllocator alloc;
    SCENE* square = lumo_test::LoadSample(alloc, "glass.sc");
    ASSERT_NE(square, nullptr);
    square->aspect = 1.0;
    const std::string squareFile = TempPath("square.sc");
    ASSERT_TRUE(lumo_test::WriteSceneFile(squareFile, square));
    ReleaseScene(alloc, square);

    struct Case {
        std::string scene, picture, width, height, samples;
    };
    // Between them the cases cover both formats, an ending in capitals, an odd size and 2 x 2 rays
    // per pixel.
    const Case cases[] = {{lumo_test::SamplePath("quadric.sc"), "quadric.png", "64", "48", "1"},
                          {lumo_test::SamplePath("demo.sc"), "demo.TGA", "33", "21", "2"},
                          {squareFile, "square.tga", "40", "30", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_NO_FATAL_FAILURE(Open(c.scene));
        const std::string picture = TempPath(c.picture);
        Fields shown;
        ASSERT_NO_FATAL_FAILURE(RenderWith({c.width, c.height, c.samples, picture}, &shown));
        // The defaults: lumo's size and samples, the picture beside the scene as a PNG.
        EXPECT_EQ(shown.width, "320");
        EXPECT_EQ(shown.height, "200");
        EXPECT_EQ(shown.samples, "1");
        // For a scene "dir/quadric.sc" the expected default is "dir/quadric.png", even when the
        // case then types a name ending in .tga.
        EXPECT_EQ(shown.file, c.scene.substr(0, c.scene.rfind('.')) + ".png");
        const std::vector<std::string> lines = WaitForTheEnd();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().rfind("Line ", 0), 0u) << lines.front();
        EXPECT_TRUE(harness::ShownDialogs().empty()) << ShownMessageTexts();

        const std::string lumos = TempPath("lumo_" + c.picture);
        Lumo({c.scene, "-x" + c.width, "-y" + c.height, "-s" + c.samples, "-o" + lumos});
        const lumo_test::Bytes bytes = ReadBytes(picture);
        // Two unreadable files would compare equal as empty ones, so the picture must first be
        // shown to hold something.
        EXPECT_GT(bytes.size(), 18u);
        EXPECT_TRUE(bytes == ReadBytes(lumos)) << picture << " differs from lumo's";
    }
}

TEST_F(RenderCommandTest, StopLeavesAPictureLumoContinuesToItsOwnBytes) {
    const std::string scene = lumo_test::SamplePath("demo.sc");
    ASSERT_NO_FATAL_FAILURE(Open(scene));
    const std::string picture = TempPath("stopped.png");
    const std::string lumos = TempPath("lumos.png");
    // The whole picture is made once, and both ways of stopping are compared with it. At 800 x 600
    // with 3 x 3 rays it takes 4,320,000 rays from the camera, which leaves time for the stop.
    Lumo({scene, "-x800", "-y600", "-s3", "-o" + lumos});
    for (const bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "the close box" : "Stop");
        // The workbench stays usable while the render runs: an editor opens beside it. Then
        // the render stops, far before the last of 600 lines of 9 rays.
        const auto stop = [this, byCloseBox] {
            HWND progress = harness::FindTopWindow(nullptr, "Rendering");
            ASSERT_NE(progress, 0);
            EXPECT_EQ(FieldText(progress, IDC_PROGRESS_LINES).rfind("Line ", 0), 0u);
            EXPECT_EQ(FieldText(progress, IDC_PROGRESS_LEFT).rfind("Time left: ", 0), 0u);
            EXPECT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_EDITOR));
            if (byCloseBox) {
                // The close box sends WM_CLOSE and the button WM_COMMAND. Both just ask the render
                // to stop, and the window stays until a later poll sees the end.
                harness::CloseByWindowManager(progress);
            } else {
                harness::Click(GetDlgItem(progress, IDC_PROGRESS_STOP), 5, 5);
            }
        };
        ASSERT_NO_FATAL_FAILURE(RenderWith({"800", "600", "3", picture}, nullptr, stop));
        EXPECT_NE(FindWindow("EditClass", nullptr), 0);
        // lumo must not open the picture while the render still writes it, so the window's closing
        // is awaited here even though its lines are not looked at.
        WaitForTheEnd();
        EXPECT_TRUE(harness::ShownDialogs().empty()) << ShownMessageTexts();

        const std::string said = Lumo({scene, "-x800", "-y600", "-s3", "-o" + picture, "-c"});
        // This shows that the picture really was unfinished. Without it, a render that completed
        // before the stop would pass the byte comparison too.
        EXPECT_NE(said.find("Continuing"), std::string::npos) << said;
        EXPECT_TRUE(ReadBytes(picture) == ReadBytes(lumos));
    }
}

// Exit while a render runs destroys its progress window, which stops the render: the file is a
// stopped picture, and the program's quit message reaches the main loop.
TEST_F(RenderCommandTest, ExitDuringARenderLeavesAStoppedPicture) {
    const std::string scene = lumo_test::SamplePath("demo.sc");
    ASSERT_NO_FATAL_FAILURE(Open(scene));
    const std::string picture = TempPath("exit.tga");
    const auto exit = [] {
        ASSERT_NE(harness::FindTopWindow(nullptr, "Rendering"), 0);
        harness::ChooseMenuCommand(FindWindow("MainClass", nullptr), CMD_PROJECT_EXIT);
    };
    ASSERT_NO_FATAL_FAILURE(RenderWith({"800", "600", "3", picture}, nullptr, exit));
    EXPECT_FALSE(IsWindow(project));
    EXPECT_TRUE(harness::PumpUntilIdle());

    // No wait is needed before this. Destroying the progress window gives up the last hold on the
    // render, and the render's destructor waits for its end.
    const std::string said = Lumo({scene, "-x800", "-y600", "-s3", "-o" + picture, "-c"});
    EXPECT_NE(said.find("Continuing"), std::string::npos) << said;
}

TEST_F(RenderCommandTest, AFileThatCannotBeWrittenToTheEndIsReportedInAnErrorBox) {
    ASSERT_NO_FATAL_FAILURE(Open(lumo_test::SamplePath("demo.sc")));
    const std::string picture = TempPath("full.tga");
    {
        // As on a disk that fills up after the picture's first rows.
        lumo_test::FileSizeLimit full(5000);
        // Queued ahead because the error box comes from the progress window's poll, inside
        // WaitForTheEnd, and is modal.
        harness::AnswerMessageBox(IDOK);
        ASSERT_NO_FATAL_FAILURE(RenderWith({"200", "150", "1", picture}));
        WaitForTheEnd();
    }
    const harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.caption, "ERROR");
    ASSERT_FALSE(box.text.empty());
    EXPECT_NE(box.text.find(picture), std::string::npos) << box.text;
    // The pipeline's messages end in a line break, which the poll takes off before showing the
    // box.
    EXPECT_NE(box.text.back(), '\n');
    EXPECT_EQ(harness::FindTopWindow(nullptr, "Rendering"), 0);
}

TEST_F(RenderCommandTest, AFieldThatIsNoWholeNumberOrOutOfRangeKeepsTheDialogOpen) {
    ASSERT_NO_FATAL_FAILURE(Open(lumo_test::SamplePath("glass.sc")));
    const std::string picture = TempPath("never.png");
    // The first three fail as the fields are read: "12x" stops at the x, and the empty height and
    // "two" hold no digits. A width of 0 is a whole number, so it and the missing folder get as
    // far as FileRender::Start, which refuses them.
    const struct {
        Fields fields;
        std::string message;  // empty: lumo's own refusal, whatever its words
    } cases[] = {{{"12x", "10", "1", picture}, "The width must be a whole number."},
                 {{"12", "", "1", picture}, "The height must be a whole number."},
                 {{"12", "10", "two", picture}, "The antialiasing must be a whole number."},
                 {{"0", "10", "1", picture}, ""},
                 {{"12", "10", "1", TempPath("no_such_folder/never.png")}, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.width + " " + c.fields.height + " " + c.fields.samples);
        harness::ClearShownDialogs();
        harness::AnswerMessageBox(IDOK);
        // Finding the dialog here proves that the refusal kept it open, and Cancel then ends its
        // loop so that Choose can return.
        const auto cancel = [] {
            HWND dialog = harness::FindTopWindow(nullptr, "Render to file");
            ASSERT_NE(dialog, 0) << "the dialog closed after the refusal";
            harness::Click(GetDlgItem(dialog, IDC_RENDER_CANCEL), 5, 5);
        };
        ASSERT_NO_FATAL_FAILURE(RenderWith(c.fields, nullptr, cancel));
        const harness::ShownDialog box = OnlyMessageBox();
        if (!c.message.empty()) {
            EXPECT_EQ(box.text, c.message);
        } else {
            EXPECT_FALSE(box.text.empty());
        }
        EXPECT_EQ(harness::FindTopWindow(nullptr, "Rendering"), 0);
    }
    // Four of the cases name this picture, and none of them may leave a file behind.
    EXPECT_TRUE(ReadBytes(picture).empty());
}

TEST_F(RenderCommandTest, ASceneNotAsOpenedFromABinaryFileIsRefused) {
    enum class Made { New, TextForm, ChangedSinceOpen, SavedOverItsFile };
    const struct {
        const char* name;
        Made made;
    } cases[] = {{"new", Made::New},
                 {"text form", Made::TextForm},
                 {"changed since Open", Made::ChangedSinceOpen},
                 {"saved over its file", Made::SavedOverItsFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.made) {
            case Made::New:
                ASSERT_NO_FATAL_FAILURE(Choose(CMD_PROJECT_NEW));
                break;
            case Made::TextForm:
                ASSERT_NO_FATAL_FAILURE(Open(lumo_test::SamplePath("glass.yaml")));
                break;
            case Made::ChangedSinceOpen:
                ASSERT_NO_FATAL_FAILURE(Open(lumo_test::SamplePath("glass.sc")));
                // The scene stays changed after this case, which is why the next one has a
                // question to answer when it opens its file.
                ChangeScene(project, [](SCENE* scene) { scene->cam_pos.x += 1; });
                break;
            case Made::SavedOverItsFile: {
                // Saved unchanged over the file it came from, whose lists are now reversed.
                const std::string copy = TempPath("copy.sc");
                ASSERT_TRUE(lumo_test::WriteSceneFile(copy, Scene()));
                // The answers are used in the order they are queued: this one by Open, the IDYES
                // below by Save.
                harness::AnswerMessageBox(IDNO);  // the changed scene of the case before
                ASSERT_NO_FATAL_FAILURE(Open(copy));
                harness::AnswerFileDialog(copy);
                harness::AnswerMessageBox(IDYES);  // replace it
                ASSERT_NO_FATAL_FAILURE(Choose(CMD_PROJECT_SAVE));
                break;
            }
        }
        // With no scene the command returns without a word, so the refusal below can be tested
        // only once there is one.
        ASSERT_NE(Scene(), nullptr);
        harness::ClearShownDialogs();
        harness::AnswerMessageBox(IDOK);
        // Chosen directly rather than through RenderWith, because the refusal comes before dialog
        // 1100 and there are no fields to type into.
        ASSERT_NO_FATAL_FAILURE(Choose(CMD_PROJECT_RENDER));
        EXPECT_EQ(OnlyMessageBox().text, RENDER_NEEDS_OPENED_SCENE);
        EXPECT_EQ(harness::FindTopWindow(nullptr, "Render to file"), 0);
    }
}

}  // namespace
