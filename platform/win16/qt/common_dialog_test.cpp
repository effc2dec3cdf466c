// Message boxes, the file dialogs and the colour dialog, answered by the harness.

#include <gtest/gtest-spi.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/win16_test_support.h"
#include "testing/temp_dir.h"

using namespace win16test;

namespace {

// A window whose WM_USER handler opens a message box, as a procedure does.
int boxAnswer = 0;
HWND clickTarget = 0;
LRESULT BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        boxAnswer = MessageBox(0, "There is no further textures.\n\nAdd one ?", "Texture",
                               MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
        return 0;
    }
    if (message == WM_USER + 1) {
        harness::Click(clickTarget, 10, 10);  // While the box is open.
        return 0;
    }
    return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(LayerTest, MessageBoxKeepsDispatchingButTakesNoInputElsewhere) {
    HWND other = MakeRecordingWindow(instance);
    RegisterProcClass(instance, "BoxClass", BoxProc);
    HWND hwnd = CreateWindow("BoxClass", "Box", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, 0,
                             0, instance, nullptr);
    harness::PumpUntilIdle();
    Log().clear();
    clickTarget = other;
    harness::AnswerMessageBox(IDNO);
    PostMessage(hwnd, WM_USER, 0, 0);
    PostMessage(other, WM_USER + 7, 0, 0);  // Dispatched while the box is open.
    PostMessage(hwnd, WM_USER + 1, 0, 0);   // Clicks the other window: refused.
    harness::PumpUntilIdle();
    EXPECT_EQ(boxAnswer, IDNO);
    EXPECT_EQ(Messages(other), std::vector<UINT>{WM_USER + 7});
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    const harness::ShownDialog& shown = harness::ShownDialogs()[0];
    EXPECT_EQ(shown.kind, harness::DialogKind::MessageBox);
    EXPECT_EQ(shown.text, "There is no further textures.\n\nAdd one ?");
    EXPECT_EQ(shown.caption, "Texture");
    EXPECT_EQ(shown.style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
    EXPECT_TRUE(shown.expected);
}

TEST_F(LayerTest, MessageBoxAnswersMatchTheirButtons) {
    struct Case {
        UINT style;
        int answer;
    };
    for (Case c : {Case{MB_OK, IDOK}, Case{MB_YESNO, IDYES}, Case{MB_YESNO, IDNO},
                   Case{MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL, IDCANCEL}}) {
        harness::AnswerMessageBox(c.answer);
        EXPECT_EQ(MessageBox(0, "text", "ERROR", c.style), c.answer) << c.style;
    }
    EXPECT_NONFATAL_FAILURE(MessageBox(0, "Select an Object first !", "ERROR", MB_OK),
                            "Unexpected message box \"ERROR\": \"Select an Object first !\"");
}

class FileDialogTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        existing = (dir / "old scene.sc").string();
        std::ofstream(existing) << "x";
    }
    static OPENFILENAME Request(char* file, char* title, DWORD flags) {
        OPENFILENAME ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = "Scenes (*.sc )\0*.sc\0All files (*.*)\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = 256;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = 256;
        ofn.lpstrTitle = "Save Scene";
        ofn.Flags = flags;
        return ofn;
    }
    // A folder of the test's own (tests may run side by side), with spaces in its name.
    lumo_test::TempDir temp{"lumo win16 "};
    std::filesystem::path dir = temp.path();
    std::string existing;
};

TEST_F(FileDialogTest, ChosenNameComesBackWithItsTitleAndSpaces) {
    char file[256] = "", title[256] = "";
    OPENFILENAME ofn = Request(file, title, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    std::string wanted = (dir / "new scene").string();  // No extension is added.
    harness::AnswerFileDialog(wanted);
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(file), wanted);
    EXPECT_EQ(std::string(title), "new scene");
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    const harness::ShownDialog& shown = harness::ShownDialogs()[0];
    EXPECT_EQ(shown.kind, harness::DialogKind::SaveFile);
    EXPECT_EQ(shown.caption, "Save Scene");
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(shown.filters, (Filters{{"Scenes (*.sc )", "*.sc"}, {"All files (*.*)", "*.*"}}));
}

// The dialog lists each filter by the program's description alone, starts on the one asked
// for and reports the one in use; the patterns reach the toolkit in its form, "*.*" meaning
// every name as the program expects.
TEST_F(FileDialogTest, FiltersAreListedByTheirDescriptions) {
    char file[256] = "", title[256] = "";
    OPENFILENAME ofn = Request(file, title, 0);
    ofn.nFilterIndex = 2;
    harness::AnswerFileDialog((dir / "picture").string());
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    EXPECT_EQ(harness::ShownDialogs()[0].offered,
              (std::vector<std::string>{"Scenes (*.sc )", "All files (*.*)"}));
    const std::pair<std::pair<std::string, std::string>, QString> forms[] = {
        {{"Scenes (*.sc )", "*.sc"}, "Scenes (*.sc ) (*.sc)"},
        {{"Alle (*.*)", "*.*"}, "Alle (*.*) (*)"},
        {{"Pictures", "*.tga;*.TGA"}, "Pictures (*.tga *.TGA)"},
    };
    for (const auto& [filter, toolkit] : forms)
        EXPECT_EQ(win16::ToolkitFilter(filter.first, filter.second), toolkit) << filter.first;
}

TEST_F(FileDialogTest, CancelLeavesTheBufferAlone) {
    char file[256] = "keep", title[256] = "";
    OPENFILENAME ofn = Request(file, title, OFN_FILEMUSTEXIST);
    harness::CancelFileDialog();
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(std::string(file), "keep");
}

TEST_F(FileDialogTest, UnexpectedFileAndColourDialogsFailTheTestAndCancel) {
    char file[256] = "", title[256] = "";
    OPENFILENAME ofn = Request(file, title, 0);
    BOOL result = TRUE;
    EXPECT_NONFATAL_FAILURE(result = GetOpenFileName(&ofn),
                            "Unexpected file dialog \"Save Scene\"");
    EXPECT_FALSE(result);
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    EXPECT_NONFATAL_FAILURE(result = ChooseColor(&cc), "Unexpected colour dialog");
    EXPECT_FALSE(result);
    ASSERT_EQ(harness::ShownDialogs().size(), 2u);
    EXPECT_FALSE(harness::ShownDialogs()[0].expected);
}

TEST_F(FileDialogTest, OverwritingAsksAndAMissingFileIsRefusedByTheDialog) {
    struct Case {
        bool save;
        DWORD flags;
        std::string first;
        int boxAnswer;  // 0: no question expected.
        bool reopened;
        BOOL result;
    };
    std::string missing = (dir / "missing.sc").string();
    const Case cases[] = {
        {true, OFN_OVERWRITEPROMPT, existing, IDYES, false, TRUE},
        {true, OFN_OVERWRITEPROMPT, existing, IDNO, true, FALSE},
        {true, 0, existing, 0, false, TRUE},
        {false, OFN_FILEMUSTEXIST, missing, IDOK, true, FALSE},
        {false, OFN_FILEMUSTEXIST, existing, 0, false, TRUE},
        {false, OFN_PATHMUSTEXIST, (dir / "no such dir" / "x.sc").string(), IDOK, true, FALSE},
    };
    for (const Case& c : cases) {
        harness::ClearShownDialogs();
        char file[256] = "", title[256] = "";
        OPENFILENAME ofn = Request(file, title, c.flags);
        harness::AnswerFileDialog(c.first);
        if (c.boxAnswer) harness::AnswerMessageBox(c.boxAnswer);
        if (c.reopened) harness::CancelFileDialog();
        BOOL result = c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
        EXPECT_EQ(result, c.result) << c.first << " flags " << c.flags;
        std::size_t expectedShown = 1 + (c.boxAnswer ? 1 : 0) + (c.reopened ? 1 : 0);
        EXPECT_EQ(harness::ShownDialogs().size(), expectedShown) << c.first;
        if (result) {
            EXPECT_EQ(std::string(file), c.first);
        }
    }
}

TEST_F(LayerTest, ColourDialogStartsFromTheCallersColourAndKeepsItsCustomColours) {
    COLORREF custom[16];
    for (int i = 0; i < 16; ++i) custom[i] = RGB(255 - 16 * i, 255 - 16 * i, 255 - 16 * i);
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.rgbResult = RGB(10, 20, 30);
    cc.lpCustColors = custom;
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    harness::AnswerColorDialog(RGB(200, 100, 0));
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(200, 100, 0));
    EXPECT_EQ(harness::ShownDialogs().back().colour, RGB(10, 20, 30));
    EXPECT_EQ(custom[15], RGB(15, 15, 15));
    harness::CancelColorDialog();
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(200, 100, 0));
}

}  // namespace

namespace {

// Runs a test from another working directory and returns to the first one.
struct WorkingDirectory {
    explicit WorkingDirectory(const std::filesystem::path& to)
        : before(std::filesystem::current_path()) {
        std::filesystem::current_path(to);
    }
    ~WorkingDirectory() { std::filesystem::current_path(before); }
    std::filesystem::path before;
};

// A path into a folder that does not exist comes back as it was given, or is refused when the
// path must exist, though the working directory holds a folder of that name: given to the
// dialog to show, by the program or by the dialog itself when it opens again after refusing
// the path, and confirmed as shown.
class MissingFolderTest : public FileDialogTest {
  protected:
    void SetUp() override {
        FileDialogTest::SetUp();
        const std::string name = "lumo missing folder " + std::to_string(getpid());
        rootMissing = "/" + name + "/x.sc";
        std::filesystem::create_directories(dir / name);
    }
    std::string rootMissing;  // Missing at the root; present in the working directory.
};

TEST_F(MissingFolderTest, AShownPathComesBackAsGiven) {
    WorkingDirectory in(dir);
    struct Case {
        std::string preset;
        DWORD flags;
        BOOL result;
    };
    const Case cases[] = {
        {(dir / "no such dir" / "x.sc").string(), 0, TRUE},
        {(dir / "a" / "b" / "x.sc").string(), 0, TRUE},
        {rootMissing, 0, TRUE},
        {rootMissing, OFN_PATHMUSTEXIST, FALSE},
    };
    for (const Case& c : cases) {
        for (bool save : {true, false}) {
            SCOPED_TRACE(c.preset + (save ? " save" : " open"));
            harness::ClearShownDialogs();
            char file[256] = "", title[256] = "";
            std::snprintf(file, sizeof file, "%s", c.preset.c_str());
            OPENFILENAME ofn = Request(file, title, c.flags);
            harness::ConfirmFileDialog();
            if (!c.result) {
                harness::AnswerMessageBox(IDOK);
                harness::CancelFileDialog();
            }
            EXPECT_EQ(save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn), c.result);
            EXPECT_EQ(std::string(file), c.preset);  // Chosen, or left alone on cancel.
            ASSERT_EQ(harness::ShownDialogs().size(), c.result ? 1u : 3u);
            EXPECT_EQ(harness::ShownDialogs()[0].nameShown, c.preset);
        }
    }
}

TEST_F(MissingFolderTest, ATypedPathRefusedAndConfirmedAgainIsRefusedAgain) {
    WorkingDirectory in(dir);
    char file[256] = "", title[256] = "";
    OPENFILENAME ofn = Request(file, title, OFN_PATHMUSTEXIST);
    harness::AnswerFileDialog(rootMissing);
    harness::AnswerMessageBox(IDOK);
    harness::ConfirmFileDialog();  // The dialog shows the refused path again.
    harness::AnswerMessageBox(IDOK);
    harness::CancelFileDialog();
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(file), "");
    std::vector<harness::DialogKind> kinds;
    for (const harness::ShownDialog& d : harness::ShownDialogs()) kinds.push_back(d.kind);
    using K = harness::DialogKind;
    ASSERT_EQ(kinds, (std::vector<K>{K::SaveFile, K::MessageBox, K::SaveFile, K::MessageBox,
                                     K::SaveFile}));
    EXPECT_EQ(harness::ShownDialogs()[2].nameShown, rootMissing);
}

}  // namespace

namespace {

// A window that asks for a file name when it receives WM_USER, as a file command does.
std::string askedName;
BOOL askedResult = FALSE;
LRESULT AskingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_USER) return DefWindowProc(hwnd, message, wParam, lParam);
    char file[256] = "", title[256] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "Pictures (*.tga)\0*.tga\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.Flags = OFN_OVERWRITEPROMPT;
    askedResult = GetSaveFileName(&ofn);
    askedName = file;
    return 0;
}

// Saving a window's picture leaves the next scripted file dialog its answer, whether the
// dialog runs from the test or from a procedure that the loop dispatches after the picture.
TEST_F(FileDialogTest, APictureSavedBeforeAFileDialogLeavesItItsAnswer) {
    RegisterProcClass(instance, "AskingClass", AskingProc, GetStockObject(WHITE_BRUSH));
    HWND hwnd = CreateWindow("AskingClass", "Asking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 120,
                             80, 0, 0, instance, nullptr);
    harness::PumpUntilIdle();

    ASSERT_TRUE(harness::SavePng(hwnd, (dir / "first.png").string()));
    char file[256] = "", title[256] = "";
    OPENFILENAME ofn = Request(file, title, 0);
    harness::AnswerFileDialog((dir / "first.sc").string());
    EXPECT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(file), (dir / "first.sc").string());

    askedName.clear();
    harness::QueueStep([&] {
        EXPECT_TRUE(harness::SavePng(hwnd, (dir / "second.png").string()));
        harness::AnswerFileDialog((dir / "second.tga").string());
        PostMessage(hwnd, WM_USER, 0, 0);
    });
    harness::PumpUntilIdle();
    EXPECT_TRUE(askedResult);
    EXPECT_EQ(askedName, (dir / "second.tga").string());
    EXPECT_GT(std::filesystem::file_size(dir / "second.png"), 0u);
    EXPECT_EQ(harness::ShownDialogs().size(), 2u);
}

// A scripted name that leads to a folder makes the dialog open that folder and wait for
// another name: the test fails at once, naming the answer, and the dialog is cancelled.
TEST_F(FileDialogTest, AScriptedAnswerNamingAFolderFailsTheTestAndCancels) {
    for (bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed folder" : "confirmed empty name");
        harness::ClearShownDialogs();
        char file[256] = "", title[256] = "";
        OPENFILENAME ofn = Request(file, title, 0);
        if (typed)
            harness::AnswerFileDialog(dir.string());
        else
            harness::ConfirmFileDialog();
        BOOL result = TRUE;
        EXPECT_NONFATAL_FAILURE(result = GetSaveFileName(&ofn),
                                "stayed open after its scripted answer");
        EXPECT_FALSE(result);
        EXPECT_EQ(harness::ShownDialogs().size(), 1u);
    }
}

}  // namespace
