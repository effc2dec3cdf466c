/*
 * Drives the project window as a user would, through its menu, its close button and plain
 * messages, and checks the scene it holds, which commands are gray, what editor windows are told
 * and what lands in files. File dialogs and message boxes run inside the command that opens them,
 * so a test queues its answers first, in the order they will be asked for, then gives the command
 * and reads back what was shown. The ProjectWindowTest cases begin with an open project that has
 * no scene. The start-up cases call StartWorkbench themselves, with a class taken, a procedure
 * missing or no memory to be had, and expect one error box and no main window.
 */
#include "win/main_proc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/scene/scene_file.h"
#include "testing/run_program.h"
#include "testing/scene_files.h"
#include "testing/workbench/record_room.h"
#include "win/new_records.h"
#include "win/record_alloc.h"
#include "win/record_dialog_guard.h"
#include "win/resources/lumodlg.h"
#include "win/win_test_support.h"
#include "win/window_walk.h"
#include "win/winmain.h"

namespace {

// These need a scene to work on, so they are gray whenever the project holds none.
constexpr UINT SCENE_COMMANDS[] = {CMD_PROJECT_SAVE, CMD_PROJECT_CLOSE, CMD_PROJECT_EDITOR,
                                   CMD_PROJECT_TRACER, CMD_PROJECT_RENDER};
// The hierarchy belongs here and not above: its window may be opened with no scene loaded.
constexpr UINT ALWAYS_ENABLED[] = {CMD_PROJECT_NEW, CMD_PROJECT_OPEN, CMD_PROJECT_HIERARCHY,
                                   CMD_PROJECT_EXIT};

// Adds checks shared by the tests below to a started workbench, whose main window is project.
class ProjectWindowTest : public WorkbenchTest {
  protected:
    // Both lists are checked on every call, so a change that grays too much, such as Open along
    // with Save, fails as well as one that grays too little.
    void ExpectSceneCommandsGrayed(bool grayed) {
        for (UINT id : SCENE_COMMANDS) EXPECT_EQ(Grayed(id), grayed) << "command " << id;
        for (UINT id : ALWAYS_ENABLED) EXPECT_FALSE(Grayed(id)) << "command " << id;
    }
    // The bytes the scene writer makes of the scene.
    std::vector<unsigned char> WriterBytes(const SCENE* scene) {
        // The name is the same on each call, so a second call replaces the first file; the bytes
        // are read back before returning and do not depend on it afterwards.
        const std::string path = TempPath("reference.sc");
        EXPECT_TRUE(lumo_test::WriteSceneFile(path, scene));
        return lumo_test::ReadBytes(path);
    }
    // Picks one window's notes out of the shared record and keeps their order, which the test of
    // scene changes compares index by index.
    std::vector<EditorNote> NotesOf(HWND editor) {
        std::vector<EditorNote> notes;
        for (const EditorNote& n : EditorNotes()) {
            if (n.hwnd == editor) notes.push_back(n);
        }
        return notes;
    }
};

// The state right after start-up: no scene yet, the window at the top left corner and as wide as
// the desktop.
TEST_F(ProjectWindowTest, StartsAsLumo1AcrossTheTopWithTheSceneCommandsGray) {
    EXPECT_EQ(harness::Text(project), "Lumo[1]");
    EXPECT_TRUE(IsWindowVisible(project));
    EXPECT_EQ(Scene(), nullptr);
    ExpectSceneCommandsGrayed(true);

    RECT frame, desktop;
    GetWindowRect(project, &frame);
    GetClientRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right - frame.left, desktop.right);
    // 40 rows, unless caption and menu bar need more: the layer keeps one client row.
    RECT client;
    // A client rectangle starts at 0, 0, so client.bottom is the client height and the difference
    // is what caption, menu bar and borders take. With 38 such rows the window is 40 high; with 45
    // it is 46.
    GetClientRect(project, &client);
    const int nonClient = frame.bottom - frame.top - client.bottom;
    EXPECT_EQ(frame.bottom - frame.top, std::max(40, nonClient + 1));

    // Only the last two calls are compared, as the record may hold earlier ones; registering has
    // to come before the automatic subclassing.
    const std::vector<std::string> calls = harness::Ctl3dCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "Ctl3dRegister");
    EXPECT_EQ(calls.back(), "Ctl3dAutoSubclass");
}

// Follows one scene from New to Close. New takes its values from SetSceneDefaults and starts with
// empty object and light lists.
TEST_F(ProjectWindowTest, NewEnablesAndCloseGraysTheSceneCommands) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    ASSERT_NE(scene, nullptr);
    ExpectSceneCommandsGrayed(false);
    EXPECT_EQ(scene->aspect, 1.3);
    EXPECT_EQ(scene->cam_pos.z, -100.0);
    EXPECT_EQ(scene->cam_rot.x, 0.0);
    EXPECT_EQ(scene->objects, nullptr);
    EXPECT_EQ(scene->lights, nullptr);

    Choose(CMD_PROJECT_CLOSE);
    EXPECT_EQ(Scene(), nullptr);
    ExpectSceneCommandsGrayed(true);
    // A gray command cannot be chosen, so Save does not reach the window procedure without a
    // scene.
    EXPECT_FALSE(harness::ChooseMenuCommand(project, CMD_PROJECT_SAVE));
}

// Runs New over an existing scene, Save, Open and Close, and compares the notes the project's
// editor got with a fixed sequence. No save question comes up on the way, because the scene is not
// edited between the commands.
TEST_F(ProjectWindowTest, EditorsOfThisProjectHearOfEverySceneChange) {
    Choose(CMD_PROJECT_NEW);
    Choose(CMD_PROJECT_EDITOR);
    HWND editor = harness::FindTopWindow("EditClass", "Editor[1.1]");
    ASSERT_NE(editor, 0);
    EXPECT_EQ(GetParent(editor), project);
    // An editor window that this project does not own hears nothing of it.
    HWND foreign =
        CreateWindow("EditClass", "foreign", WS_POPUP, 0, 0, 50, 50, 0, 0, instance, nullptr);
    ASSERT_NE(foreign, 0);
    // Drops what was noted while the two windows were being set up, so that the record starts with
    // the next command.
    EditorNotes().clear();

    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    // Saving and opening use the same file, and each dialog consumes its own answer, hence the
    // path is queued twice.
    const std::string path = TempPath("told.sc");
    harness::AnswerFileDialog(path);
    Choose(CMD_PROJECT_SAVE);
    harness::AnswerFileDialog(path);
    Choose(CMD_PROJECT_OPEN);
    SCENE* opened = Scene();
    // The file is loaded while the project still holds the old scene, so the two live at the same
    // time and must have different addresses.
    ASSERT_NE(opened, scene);
    Choose(CMD_PROJECT_CLOSE);

    // An editor is told of a new scene once the project holds it, and of the end of a scene
    // while the project still holds it.
    const struct {
        // The scenes have been dropped by the time this table is used, so the pointers serve as
        // addresses to compare and must not be followed. Replacing a scene gives an attach and a
        // redraw with no detach before them; only Close detaches. Save adds no note.
        WPARAM command;
        SCENE* lParam;
        SCENE* projectScene;
    } expected[] = {
        {CMD_ATTACH_SCENE, scene, scene},    {CMD_REDRAW, nullptr, scene},
        {CMD_ATTACH_SCENE, opened, opened},  {CMD_REDRAW, nullptr, opened},
        {CMD_DETACH_SCENE, nullptr, opened}, {CMD_REDRAW, nullptr, opened},
    };
    std::vector<EditorNote> notes = NotesOf(editor);
    ASSERT_EQ(notes.size(), std::size(expected));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].command, expected[i].command) << i;
        EXPECT_EQ(notes[i].lParam, reinterpret_cast<LPARAM>(expected[i].lParam)) << i;
        EXPECT_EQ(notes[i].projectScene, expected[i].projectScene) << i;
    }
    EXPECT_TRUE(NotesOf(foreign).empty());
    DestroyWindow(foreign);
}

// MAINPROC tells the two messages apart by the high word of lParam: EN_KILLFOCUS sits there in the
// first, so it is ignored, while the second has zero there, as a menu command does.
TEST_F(ProjectWindowTest, OnlyMenuCommandsAreCarriedOut) {
    // A control notification that happens to carry a command id is not a command.
    SendMessage(project, WM_COMMAND, CMD_PROJECT_NEW, MAKELPARAM(0, EN_KILLFOCUS));
    EXPECT_EQ(Scene(), nullptr);
    SendMessage(project, WM_COMMAND, CMD_PROJECT_NEW, 0);
    EXPECT_NE(Scene(), nullptr);
}

// SendToClass and CountClassWindows go by class alone: the editor owned by the project and the one
// without an owner both count.
TEST_F(ProjectWindowTest, ClassWalksVisitEveryWindowOfTheClassAndNoOther) {
    Choose(CMD_PROJECT_NEW);
    Choose(CMD_PROJECT_EDITOR);
    Choose(CMD_PROJECT_TRACER);
    HWND owned = harness::FindTopWindow("EditClass", "Editor[1.1]");
    HWND foreign =
        CreateWindow("EditClass", "foreign", WS_POPUP, 0, 0, 50, 50, 0, 0, instance, nullptr);
    ASSERT_TRUE(owned && foreign);
    EditorNotes().clear();

    SendToClass("EditClass", WM_COMMAND, CMD_REDRAW, 0);

    ASSERT_EQ(EditorNotes().size(), 2u);
    // Two notes from two different windows, each one of the pair checked below, mean that each
    // window was told exactly once.
    EXPECT_NE(EditorNotes()[0].hwnd, EditorNotes()[1].hwnd);
    for (const EditorNote& n : EditorNotes()) {
        EXPECT_TRUE(n.hwnd == owned || n.hwnd == foreign);
        EXPECT_EQ(n.command, CMD_REDRAW);
    }
    EXPECT_EQ(CountClassWindows("EditClass"), 2);
    EXPECT_EQ(CountClassWindows("TraceClass"), 1);
    // "Edit" is the beginning of "EditClass": a walk that compared only the start of the name
    // would count 2 here instead of 0.
    EXPECT_EQ(CountClassWindows("Edit"), 0);
    EXPECT_EQ(CountClassWindows("NoSuchClass"), 0);
    DestroyWindow(foreign);
}

// The first number in a title is the count of MainClass windows, the second the count of windows
// of the same class before this one, plus one. The second editor therefore gets 1 + 1 = 2, while
// the tracer, being of another class, starts at 1 again.
TEST_F(ProjectWindowTest, OwnedWindowsAreNumberedByProjectAndClass) {
    Choose(CMD_PROJECT_NEW);
    Choose(CMD_PROJECT_EDITOR);
    Choose(CMD_PROJECT_EDITOR);
    Choose(CMD_PROJECT_TRACER);
    Choose(CMD_PROJECT_HIERARCHY);

    struct Expected {
        const char* className;
        const char* title;
        int x, y, width, height;
    };
    // Position and size are fixed for each kind, so the second editor opens exactly over the
    // first.
    const Expected windows[] = {
        {"EditClass", "Editor[1.1]", 10, 50, 297, 290},
        {"EditClass", "Editor[1.2]", 10, 50, 297, 290},
        {"TraceClass", "Tracer[1.1]", 40, 50, 166, 144},
        {"ObjHierarchyClass", "Objecthierarchy[1.1]", 60, 50, 400, 200},
    };
    for (const Expected& e : windows) {
        HWND hwnd = harness::FindTopWindow(e.className, e.title);
        ASSERT_NE(hwnd, 0) << e.title;
        EXPECT_EQ(GetParent(hwnd), project) << e.title;
        EXPECT_TRUE(IsWindowVisible(hwnd)) << e.title;
        RECT frame;
        GetWindowRect(hwnd, &frame);
        EXPECT_EQ(frame.left, e.x) << e.title;
        EXPECT_EQ(frame.top, e.y) << e.title;
        EXPECT_EQ(frame.right - frame.left, e.width) << e.title;
        EXPECT_EQ(frame.bottom - frame.top, e.height) << e.title;
    }
    EXPECT_EQ(CountClassWindows("EditClass"), 2);
    EXPECT_EQ(CountClassWindows("MainClass"), 1);
}

// A window that cannot be created (here: its class is gone) is reported and changes nothing.
TEST_F(ProjectWindowTest, OwnedWindowsThatCannotBeCreatedAreReported) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    const struct {
        UINT command;
        const char* className;
        const char* message;
    } cases[] = {
        {CMD_PROJECT_EDITOR, "EditClass", "Could not open Editor Window !"},
        {CMD_PROJECT_TRACER, "TraceClass", "Could not open Tracer Window !"},
        {CMD_PROJECT_HIERARCHY, "ObjHierarchyClass", "Could not open Hierarchy Window !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // Windows refuses to remove a class that still has windows, so this also shows that none
        // of the kind is open before the command.
        ASSERT_TRUE(UnregisterClass(c.className, instance));
        harness::ClearShownDialogs();
        harness::AnswerMessageBox(IDOK);
        Choose(c.command);

        harness::ShownDialog box = OnlyMessageBox();
        EXPECT_EQ(box.text, c.message);
        ExpectErrorBox(box);
        EXPECT_EQ(FindWindow(c.className, nullptr), 0);
        EXPECT_EQ(Scene(), scene);
        ExpectSceneCommandsGrayed(false);
    }
}

// Takes a scene with two objects and a light through Save, Close and Open, and compares the file
// with the writer's own output and the opened scene with what was put in.
TEST_F(ProjectWindowTest, SavedSceneIsTheWritersBytesAndOpensWithAspect13) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    ED_OBJ* plane = NewObject(&scene->objects, TYPE_PLANE);
    ED_OBJ* sphere = NewObject(&scene->objects, TYPE_SPHERE);
    ASSERT_TRUE(plane && sphere);
    sphere->tex->func = FUNC_WOOD;
    sphere->pos = {1, 2, 3};
    ASSERT_NE(NewObject(&scene->lights, TYPE_LIGHT), nullptr);
    scene->aspect = 2.0;  // stored in the file, replaced when the file is opened
    // Taken before the save and after the last change to the scene, so both files describe the
    // same state, aspect 2.0 included.
    const std::vector<unsigned char> expected = WriterBytes(scene);
    // Two empty files would compare equal, so the reference must hold something for the comparison
    // below to mean anything.
    ASSERT_FALSE(expected.empty());

    const std::string path = TempPath("saved.sc");
    harness::AnswerFileDialog(path);
    Choose(CMD_PROJECT_SAVE);
    EXPECT_EQ(lumo_test::ReadBytes(path), expected);

    // The save has just marked the scene as unchanged, so Close goes ahead without asking and no
    // answer is queued for it.
    Choose(CMD_PROJECT_CLOSE);
    harness::AnswerFileDialog(path);
    Choose(CMD_PROJECT_OPEN);

    SCENE* opened = Scene();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->aspect, 1.3);
    // Reading links every object at the head, so the list comes back reversed.
    ASSERT_NE(opened->objects, nullptr);
    // The plane was made first and the sphere second. NewObject puts each new object at the head,
    // so the file holds sphere, plane, and the reversal on reading gives plane, sphere.
    EXPECT_EQ(opened->objects->type, TYPE_PLANE);
    const ED_OBJ* readSphere = opened->objects->next;
    ASSERT_NE(readSphere, nullptr);
    EXPECT_EQ(readSphere->type, TYPE_SPHERE);
    EXPECT_EQ(readSphere->pos.y, 2.0);
    EXPECT_EQ(readSphere->tex->func, FUNC_WOOD);
    ASSERT_NE(opened->lights, nullptr);
    EXPECT_EQ(opened->lights->type, TYPE_LIGHT);
    ExpectSceneCommandsGrayed(false);
    // Neither a save question nor an error box came up during the whole round trip.
    EXPECT_EQ(ShownMessageTexts(), "");
}

// What the project saves is what the command-line tracer renders.
TEST_F(ProjectWindowTest, SavedSceneRendersWithLumo) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    ED_OBJ* sphere = NewObject(&scene->objects, TYPE_SPHERE);
    ED_OBJ* light = NewObject(&scene->lights, TYPE_LIGHT);
    ASSERT_TRUE(sphere && light);
    sphere->size = {40, 40, 40};
    // The light stands at z = -100, the depth at which a new scene has its camera, so it lights
    // the side of the sphere that the camera sees.
    light->pos = {0, 0, -100};
    const std::string scenePath = TempPath("render.sc");
    harness::AnswerFileDialog(scenePath);
    Choose(CMD_PROJECT_SAVE);

    const std::string picture = TempPath("render.tga");
    const lumo_test::Finished run = lumo_test::RunLumo({scenePath, "-x8", "-y6", "-o" + picture});
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const std::vector<unsigned char> bytes = lumo_test::ReadBytes(picture);
    // An uncompressed TGA file: an 18-byte header and 8 x 6 pixels of 3 bytes, 18 + 144 = 162
    // bytes, with nothing after the pixels.
    ASSERT_EQ(bytes.size(), 18u + 8 * 6 * 3);
    // Bytes 12 and 14 of a TGA header are the low bytes of width and height, enough for sizes
    // below 256.
    EXPECT_EQ(bytes[12], 8);
    EXPECT_EQ(bytes[14], 6);
    // The lit sphere fills the middle of the picture; the corners show the black background.
    const auto pixel = [&](int x, int row) { return &bytes[18 + (row * 8 + x) * 3]; };
    // Pixel (4, 3) begins at 18 + (3 * 8 + 4) * 3 = 102. Summing its three bytes makes the check
    // independent of the order of the colours.
    EXPECT_GT(pixel(4, 3)[0] + pixel(4, 3)[1] + pixel(4, 3)[2], 0);
    EXPECT_EQ(pixel(0, 0)[0] + pixel(0, 0)[1] + pixel(0, 0)[2], 0);
}

// The first round cancels with no scene, the second in the same window with a fresh one; the scene
// pointer and the graying must be the same before and after.
TEST_F(ProjectWindowTest, CancelledOpenKeepsSceneAndMenu) {
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "empty");
        if (loaded) Choose(CMD_PROJECT_NEW);
        SCENE* before = Scene();
        harness::CancelFileDialog();
        Choose(CMD_PROJECT_OPEN);
        EXPECT_EQ(Scene(), before);
        ExpectSceneCommandsGrayed(!loaded);
    }
    EXPECT_EQ(ShownMessageTexts(), "");
}

TEST_F(ProjectWindowTest, FileDialogsAskToLoadAndToSaveAScene) {
    Choose(CMD_PROJECT_NEW);
    harness::CancelFileDialog();
    Choose(CMD_PROJECT_OPEN);
    harness::CancelFileDialog();
    Choose(CMD_PROJECT_SAVE);

    // The fresh scene is unchanged, so Open goes straight to its dialog; a save question would
    // make a third entry here.
    const std::vector<harness::ShownDialog>& shown = harness::ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, harness::DialogKind::OpenFile);
    EXPECT_EQ(shown[0].caption, "Load Scene");
    EXPECT_EQ(shown[0].style, UINT(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
    EXPECT_EQ(shown[1].kind, harness::DialogKind::SaveFile);
    EXPECT_EQ(shown[1].caption, "Save Scene");
    EXPECT_EQ(shown[1].style, UINT(OFN_OVERWRITEPROMPT));
}

// Covers the two ways a load can fail after a file was chosen: it cannot be opened, or its content
// ends too early. In both the old scene must survive, although the user agreed to drop it.
TEST_F(ProjectWindowTest, UnopenableAndShortFilesAreRefusedAndTheSceneStays) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    ASSERT_NE(NewObject(&scene->objects, TYPE_SPHERE), nullptr);

    // A socket has a name in the folder, so it can be chosen, but fopen fails on it.
    const std::string socketPath = TempPath("socket.sc");
    ASSERT_TRUE(lumo_test::MakeSocketFile(socketPath));
    const std::string shortPath = TempPath("short.sc");
    const std::vector<unsigned char> bytes = WriterBytes(scene);
    std::FILE* f = std::fopen(shortPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Leaving out the last 7 bytes makes the reader run into the end of the file in the middle of
    // the scene.
    std::fwrite(bytes.data(), 1, bytes.size() - 7, f);
    std::fclose(f);

    // The short file is described as the scene reader finds it.
    SceneFileError shortError;
    HeapAllocator heap;
    f = std::fopen(shortPath.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ReadScene(heap, f, &shortError), nullptr);
    std::fclose(f);
    EXPECT_EQ(shortError.status, SceneFileStatus::ShortFile);
    // The reader has handed back every record it took before it ran out of data.
    EXPECT_EQ(heap.live(), 0);

    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {socketPath, "Could not open '" + socketPath + "' !"},
        {shortPath, DescribeSceneFileError(shortError, shortPath)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        harness::ClearShownDialogs();
        // NewObject changed the scene, so Open asks first, then shows the file dialog, then the
        // error: three answers in that order. WriterBytes writes without the project's Save, so it
        // does not count as saving, and answering No does not either; the question therefore
        // returns in the second case.
        harness::AnswerMessageBox(IDNO);  // the changed scene may go
        harness::AnswerFileDialog(c.path);
        harness::AnswerMessageBox(IDOK);
        Choose(CMD_PROJECT_OPEN);
        EXPECT_EQ(ShownMessageTexts(), "Save changes to the scene?|" + c.message);
        harness::ShownDialog box = harness::ShownDialogs().back();

        // The old scene is replaced only after a load has succeeded, so a No to the question costs
        // nothing when the load then fails.
        EXPECT_EQ(Scene(), scene);
        EXPECT_EQ(scene->objects->type, TYPE_SPHERE);
        EXPECT_EQ(box.text, c.message);
        EXPECT_NE(box.text.find(c.path), std::string::npos);
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        ExpectSceneCommandsGrayed(false);
    }
}

TEST_F(ProjectWindowTest, CommandsThatFreeTheSceneWaitForAnOpenParameterDialog) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    {
        // The guard stands for an open parameter dialog. It counts until the closing brace, after
        // which Close below must work again.
        RecordDialogGuard dialogOpen;
        for (UINT id : {CMD_PROJECT_NEW, CMD_PROJECT_OPEN, CMD_PROJECT_CLOSE, CMD_PROJECT_EXIT}) {
            harness::ClearShownDialogs();
            harness::AnswerMessageBox(IDOK);
            Choose(id);
            EXPECT_EQ(Scene(), scene) << "command " << id;
            EXPECT_EQ(OnlyMessageBox().text, "A parameter dialog is still open !");
        }
    }
    // Exit was among the refused commands, so the window must still be there.
    EXPECT_TRUE(IsWindow(project));
    Choose(CMD_PROJECT_CLOSE);
    EXPECT_EQ(Scene(), nullptr);
}

// Exit from the menu and the window manager's close button end the program alike.
class ProjectEndTest : public ProjectWindowTest, public ::testing::WithParamInterface<bool> {};

// The parameter chooses the way out: true for the Exit command, false for the close button. Both
// lead to DestroyWindow, and WM_DESTROY then posts the quit message.
TEST_P(ProjectEndTest, DestroysTheProjectWithItsWindowsAndEndsTheLoop) {
    Choose(CMD_PROJECT_NEW);
    Choose(CMD_PROJECT_EDITOR);
    HWND editor = harness::FindTopWindow("EditClass", nullptr);
    ASSERT_NE(editor, 0);

    if (GetParam()) {
        ASSERT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_EXIT));
    } else {
        harness::CloseByWindowManager(project);
    }
    // False means that the pump met the quit message; its code is the 0 given to PostQuitMessage.
    EXPECT_FALSE(harness::PumpUntilIdle());
    EXPECT_EQ(harness::QuitCode(), 0);
    EXPECT_FALSE(IsWindow(project));
    // The editor is owned by the project window, and Windows destroys owned windows along with
    // their owner.
    EXPECT_FALSE(IsWindow(editor));
}

// Names the two runs Exit and CloseButton in the test report instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Ways, ProjectEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Exit" : "CloseButton"; });

// The close button does not pass through Command, so WM_CLOSE makes the same check for itself.
// When refused it returns without destroying anything, and the message loop goes on.
TEST_F(ProjectWindowTest, CloseButtonWaitsForAnOpenParameterDialog) {
    RecordDialogGuard dialogOpen;
    harness::AnswerMessageBox(IDOK);
    harness::CloseByWindowManager(project);
    EXPECT_TRUE(harness::PumpUntilIdle());
    EXPECT_TRUE(IsWindow(project));
    EXPECT_EQ(OnlyMessageBox().text, "A parameter dialog is still open !");
}

TEST_F(ProjectWindowTest, FailedAllocationsLeaveTheProjectAsItWas) {
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();

    // A new scene that cannot be had: the old one stays.
    RecordRoomTaken full({sizeof(SCENE), sizeof(ED_OBJ), sizeof(TEX)});
    // With no further block allowed, the very first allocation of New fails, which is the one for
    // the SCENE record.
    harness::LimitGlobalAllocs(0);
    harness::AnswerMessageBox(IDOK);
    Choose(CMD_PROJECT_NEW);
    EXPECT_EQ(Scene(), scene);
    EXPECT_EQ(ShownMessageTexts(),
              "Could not allocate " + std::to_string(sizeof(SCENE)) + " bytes !");
    ExpectSceneCommandsGrayed(false);

    // A new object whose first layer cannot be had (one more block, for the object): both
    // messages, and no object.
    harness::ClearShownDialogs();
    harness::LimitGlobalAllocs(1);
    // Two boxes follow one another, the allocator's and then the one about the texture, and each
    // needs its answer.
    harness::AnswerMessageBox(IDOK);
    harness::AnswerMessageBox(IDOK);
    EXPECT_EQ(NewObject(&scene->objects, TYPE_SPHERE), nullptr);
    // The object did get its block, yet it must not be left in the list without a texture layer.
    EXPECT_EQ(scene->objects, nullptr);
    EXPECT_EQ(ShownMessageTexts(), "Could not allocate " + std::to_string(sizeof(TEX)) +
                                       " bytes !|No memory for new texture !");
    harness::LimitGlobalAllocs(-1);
}

// A class that is already taken cannot be registered: start-up names it and stops.
class RegistrationFailureTest : public HarnessTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(RegistrationFailureTest, NamesTheClassAndOpensNoWindow) {
    const std::string className = GetParam();
    WNDCLASS taken = {};
    taken.lpfnWndProc = DefWindowProc;
    taken.hInstance = instance;
    taken.lpszClassName = GetParam();
    // Registering the name first, for the same instance, makes the workbench's own registration of
    // it fail.
    ASSERT_NE(RegisterClass(&taken), 0);
    harness::AnswerMessageBox(IDOK);

    EXPECT_EQ(StartWorkbench(instance, ShellOnlyProcs()), 0);

    harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, "Could not register " + className + ".");
    ExpectErrorBox(box);
    EXPECT_EQ(FindWindow("MainClass", nullptr), 0);
    // The classes registered before the failure are free again; the taken one stays taken.
    for (const char* name : {"MainClass", "EditClass", "TraceClass", "ObjHierarchyClass"}) {
        // Probes each name by registering it: this succeeds only where the name is free. With
        // ObjHierarchyClass taken, for example, the other three had already been registered at the
        // failure and must have been given back.
        WNDCLASS probe = taken;
        probe.lpszClassName = name;
        const bool registered = RegisterClass(&probe) != 0;
        EXPECT_EQ(registered, className != name) << name;
        if (registered) UnregisterClass(name, instance);
    }
    // Succeeds only if the failed start left alone the class that it had not registered itself.
    EXPECT_TRUE(UnregisterClass(GetParam(), instance));
}

INSTANTIATE_TEST_SUITE_P(Classes, RegistrationFailureTest,
                         ::testing::Values("MainClass", "EditClass", "TraceClass",
                                           "ObjHierarchyClass"));

TEST_F(HarnessTest, ProjectWindowWithoutItsStateBlockIsAStartUpFailure) {
    // The project window's state block cannot be had, so WM_CREATE returns -1, CreateWindow yields
    // no window and start-up reports that. It is the only box shown.
    harness::LimitGlobalAllocs(0);
    harness::AnswerMessageBox(IDOK);

    EXPECT_EQ(StartWorkbench(instance, ShellOnlyProcs()), 0);

    harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, "Could not open MainWindow.");
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(FindWindow("MainClass", nullptr), 0);
}

// Start-up stops at the first procedure without an instance, shows its message and releases
// what it had acquired, so the next start succeeds.
struct StartupFailure {
    // A pointer to member, so that one test body can blank out whichever procedure the case names.
    DLGPROC WorkbenchProcs::*missing;
    const char* message;
};

// GoogleTest finds this by the argument's type and prints the message in its reports instead of
// the raw bytes of the struct.
void PrintTo(const StartupFailure& c, std::ostream* out) { *out << c.message; }

// Names go by position: they must stay in the order of the cases in the instantiation below, and a
// further case needs a further name or the index runs past the array.
std::string StartupFailureName(const ::testing::TestParamInfo<StartupFailure>& info) {
    const char* names[] = {"ObjectParam", "TextureParam", "NoiseParam", "ColorParam"};
    return names[info.index];
}

class StartupFailureTest : public HarnessTest,
                           public ::testing::WithParamInterface<StartupFailure> {};

TEST_P(StartupFailureTest, ShowsItsMessageAndOpensNoWindow) {
    WorkbenchProcs procs = ShellOnlyProcs();
    procs.*(GetParam().missing) = nullptr;
    harness::AnswerMessageBox(IDOK);

    EXPECT_EQ(StartWorkbench(instance, procs), 0);

    harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, GetParam().message);
    ExpectErrorBox(box);
    EXPECT_EQ(FindWindow("MainClass", nullptr), 0);

    // A complete start in the same process shows that the failed one left no class or instance
    // behind. This fixture starts no workbench of its own, so the test also ends the one it
    // started.
    HWND project = StartWorkbench(instance, ShellOnlyProcs());
    EXPECT_NE(project, 0);
    EXPECT_EQ(harness::Text(project), "Lumo[1]");
    EndWorkbench();
}

INSTANTIATE_TEST_SUITE_P(
    Procedures, StartupFailureTest,
    ::testing::Values(StartupFailure{&WorkbenchProcs::objectParamProc,
                                     "Could not instatiate ObjectParamProcInstance."},
                      StartupFailure{&WorkbenchProcs::textureParamProc,
                                     "Could not instatiate TextureParamProcInstance."},
                      StartupFailure{&WorkbenchProcs::noiseParamProc,
                                     "Could not instantiate NoiseParamProcInstance."},
                      StartupFailure{&WorkbenchProcs::colorParamProc,
                                     "Could not instantiate ColorParamProcInstance."}),
    StartupFailureName);

}  // namespace

namespace {

// Start-up reports only the first failure, in the order classes, then procedure instances.
TEST_F(HarnessTest, StartUpStopsAtTheFirstFailureInItsOrder) {
    // Each case but the third combines failures of one sort listed against the start-up order, so
    // the message shows which is checked first. In the first, MainClass wins over both the later
    // class and the missing procedure; in the third, a taken class wins over a missing procedure,
    // even though it is the last class.
    const struct {
        std::vector<const char*> takenClasses;
        std::vector<DLGPROC WorkbenchProcs::*> missing;
        const char* message;
    } cases[] = {
        {{"ObjHierarchyClass", "MainClass"},
         {&WorkbenchProcs::objectParamProc},
         "Could not register MainClass."},
        {{"TraceClass", "EditClass"}, {}, "Could not register EditClass."},
        {{"ObjHierarchyClass"},
         {&WorkbenchProcs::objectParamProc},
         "Could not register ObjHierarchyClass."},
        {{},
         {&WorkbenchProcs::colorParamProc, &WorkbenchProcs::textureParamProc},
         "Could not instatiate TextureParamProcInstance."},
        {{},
         {&WorkbenchProcs::colorParamProc, &WorkbenchProcs::noiseParamProc},
         "Could not instantiate NoiseParamProcInstance."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        harness::ClearShownDialogs();
        for (const char* name : c.takenClasses) {
            WNDCLASS taken = {};
            taken.lpfnWndProc = DefWindowProc;
            taken.hInstance = instance;
            taken.lpszClassName = name;
            ASSERT_NE(RegisterClass(&taken), 0);
        }
        WorkbenchProcs procs = ShellOnlyProcs();
        for (auto member : c.missing) procs.*member = nullptr;
        // One answer is enough, since start-up must stop after its first box.
        harness::AnswerMessageBox(IDOK);

        EXPECT_EQ(StartWorkbench(instance, procs), 0);

        EXPECT_EQ(OnlyMessageBox().text, c.message);
        EXPECT_EQ(FindWindow("MainClass", nullptr), 0);
        // The next case needs these names free again, or it would fail on a class left over from
        // this one.
        for (const char* name : c.takenClasses) UnregisterClass(name, instance);
    }
}

}  // namespace
