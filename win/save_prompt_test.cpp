// The question before a changed scene goes: New, Open, Close, Exit and the close box, each with
// each answer, and a save that is cancelled or fails.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/scene/scene_file.h"
#include "testing/file_bytes.h"
#include "testing/scene_files.h"
#include "win/new_records.h"
#include "win/project_history.h"
#include "win/resources/lumodlg.h"
#include "win/scene_edit.h"
#include "win/win_test_support.h"

namespace {

constexpr const char* QUESTION = "Save changes to the scene?";

enum class Way { New, Open, Close, Exit, CloseBox };
constexpr const char* WAY_NAMES[] = {"New", "Open", "Close", "Exit", "CloseBox"};
const char* WayName(Way way) { return WAY_NAMES[static_cast<int>(way)]; }
// The project window's menu command of each way but the close box.
constexpr UINT WAY_COMMANDS[] = {CMD_PROJECT_NEW, CMD_PROJECT_OPEN, CMD_PROJECT_CLOSE,
                                 CMD_PROJECT_EXIT};

// What the user does: answers the question, and after Yes does something in the save dialog.
enum class Answer { No, Cancel, YesSaved, YesSaveCancelled, YesSaveFailed };
constexpr const char* ANSWER_NAMES[] = {"No", "Cancel", "YesSaved", "YesSaveCancelled",
                                        "YesSaveFailed"};
const char* AnswerName(Answer answer) { return ANSWER_NAMES[static_cast<int>(answer)]; }

void PrintTo(Way way, std::ostream* os) { *os << WayName(way); }
void PrintTo(Answer answer, std::ostream* os) { *os << AnswerName(answer); }

class SavePromptTest : public WorkbenchTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WorkbenchTest::SetUp());
        // A scene to open: one tube.
        openPath = TempPath("other.sc");
        Choose(CMD_PROJECT_NEW);
        ASSERT_NE(NewObject(&Scene()->objects, TYPE_TUBE), nullptr);
        ASSERT_TRUE(lumo_test::WriteSceneFile(openPath, Scene()));
        harness::AnswerMessageBox(IDNO);
        Choose(CMD_PROJECT_NEW);
        harness::ClearShownDialogs();
    }

    // Gives the command the way a user does; false when the program ended. Open's file dialog
    // is answered with the scene to open when it is to appear.
    bool Run(Way way, bool openDialogShown = true) {
        if (way == Way::Open && openDialogShown) harness::AnswerFileDialog(openPath);
        if (way == Way::CloseBox) {
            harness::CloseByWindowManager(project);
        } else {
            EXPECT_TRUE(harness::ChooseMenuCommand(project, WAY_COMMANDS[static_cast<int>(way)]))
                << WayName(way);
        }
        return harness::PumpUntilIdle();
    }

    // Whether the command did what it does.
    bool CarriedOut(Way way, const SCENE* before) {
        switch (way) {
            case Way::New:
                return Scene() && Scene() != before && !Scene()->objects;
            case Way::Open:
                return Scene() && Scene()->objects && Scene()->objects->type == TYPE_TUBE;
            case Way::Close:
                return !Scene();
            default:
                return !IsWindow(project);
        }
    }

    std::string openPath;
};

class EveryWayEveryAnswer : public SavePromptTest,
                            public ::testing::WithParamInterface<std::tuple<Way, Answer>> {};

TEST_P(EveryWayEveryAnswer, DoesWhatTheUserChose) {
    const auto [way, answer] = GetParam();
    SCENE* scene = Scene();
    ASSERT_NE(NewObject(&scene->objects, TYPE_SPHERE), nullptr);
    const lumo_test::Bytes bytes =
        lumo_test::Written([&](std::FILE* f) { return WriteScene(f, scene); });
    const std::string savePath = TempPath("saved.sc");
    const std::string unwritable = TempPath("socket.sc");
    ASSERT_TRUE(lumo_test::MakeSocketFile(unwritable));

    switch (answer) {
        case Answer::No:
            harness::AnswerMessageBox(IDNO);
            break;
        case Answer::Cancel:
            harness::AnswerMessageBox(IDCANCEL);
            break;
        case Answer::YesSaved:
            harness::AnswerMessageBox(IDYES);
            harness::AnswerFileDialog(savePath);
            break;
        case Answer::YesSaveCancelled:
            harness::AnswerMessageBox(IDYES);
            harness::CancelFileDialog();
            break;
        case Answer::YesSaveFailed:
            harness::AnswerMessageBox(IDYES);
            harness::AnswerFileDialog(unwritable);
            harness::AnswerMessageBox(IDYES);  // replace the existing name
            harness::AnswerMessageBox(IDOK);   // the save's own message: it cannot be opened
            break;
    }
    const bool going = answer == Answer::No || answer == Answer::YesSaved;
    const bool running = Run(way, going);

    EXPECT_EQ(CarriedOut(way, scene), going);
    EXPECT_EQ(running, !going || (way != Way::Exit && way != Way::CloseBox));
    if (!going) {
        EXPECT_EQ(Scene(), scene);
        EXPECT_EQ(scene->objects->type, TYPE_SPHERE);
    }
    EXPECT_EQ(lumo_test::ReadBytes(savePath),
              answer == Answer::YesSaved ? bytes : lumo_test::Bytes{});
    EXPECT_EQ(harness::ShownDialogs().front().text, QUESTION);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EveryWayEveryAnswer,
    ::testing::Combine(::testing::Values(Way::New, Way::Open, Way::Close, Way::Exit, Way::CloseBox),
                       ::testing::Values(Answer::No, Answer::Cancel, Answer::YesSaved,
                                         Answer::YesSaveCancelled, Answer::YesSaveFailed)),
    [](const auto& info) {
        return std::string(WayName(std::get<0>(info.param))) + AnswerName(std::get<1>(info.param));
    });

class EveryWay : public SavePromptTest, public ::testing::WithParamInterface<Way> {};

TEST_P(EveryWay, AsksNothingForASceneAsOpenedOrSaved) {
    const Way way = GetParam();
    // Changed and saved, then changed and taken back to what was saved (each change recorded as
    // the editors record theirs).
    ChangeScene(project, [](SCENE* scene) { NewObject(&scene->objects, TYPE_PLANE); });
    RecordSceneStep(project);
    harness::AnswerFileDialog(TempPath("plane.sc"));
    Choose(CMD_PROJECT_SAVE);
    ChangeScene(project, [](SCENE* scene) { NewObject(&scene->objects, TYPE_SPHERE); });
    RecordSceneStep(project);
    UndoSceneStep(project);
    ASSERT_NE(Scene()->objects, nullptr);
    ASSERT_EQ(Scene()->objects->next, nullptr);
    SCENE* before = Scene();
    Run(way);
    EXPECT_TRUE(CarriedOut(way, before));
    for (const harness::ShownDialog& d : harness::ShownDialogs()) EXPECT_NE(d.text, QUESTION);
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryWay,
                         ::testing::Values(Way::New, Way::Open, Way::Close, Way::Exit,
                                           Way::CloseBox),
                         [](const auto& info) { return std::string(WayName(info.param)); });

TEST_F(SavePromptTest, TheQuestionNamesTheProjectAndOffersYesNoAndCancel) {
    ASSERT_NE(NewObject(&Scene()->lights, TYPE_LIGHT), nullptr);
    harness::AnswerMessageBox(IDCANCEL);
    Choose(CMD_PROJECT_CLOSE);
    const harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, QUESTION);
    EXPECT_EQ(box.caption, "Lumo[1]");
    EXPECT_EQ(box.style & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
    EXPECT_EQ(box.style & MB_ICONMASK, UINT(MB_ICONQUESTION));
    EXPECT_TRUE(box.style & MB_TASKMODAL);
    // Saved, the scene asks nothing any more: Yes made it the saved one.
    harness::AnswerMessageBox(IDYES);
    harness::AnswerFileDialog(TempPath("light.sc"));
    Choose(CMD_PROJECT_NEW);
    harness::ClearShownDialogs();
    harness::AnswerFileDialog(TempPath("light.sc"));
    Choose(CMD_PROJECT_OPEN);
    ASSERT_NE(Scene()->lights, nullptr);
    Choose(CMD_PROJECT_CLOSE);
    for (const harness::ShownDialog& d : harness::ShownDialogs()) EXPECT_NE(d.text, QUESTION);
}

}  // namespace
