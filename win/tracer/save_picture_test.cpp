#include "win/tracer/save_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win16/harness.h"
#include "win/lumodlg.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/tracer_test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavePicture : public TracerTest {
  protected:
    void SetUp() override {
        TracerTest::SetUp();
        folder_ = fs::temp_directory_path() /
                  ("lumo_tracer_save_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        TracerTest::TearDown();
        fs::remove_all(folder_);
    }

    // Chooses Save as TGA, answers the file dialog with path and the message box with OK.
    void Save(HWND tracer, const std::string& path) {
        harness::AnswerFileDialog(path);
        harness::AnswerMessageBox(IDOK);
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
        harness::PumpUntilIdle();
    }

    const harness::ShownDialog* LastMessageBox() const {
        const auto& shown = harness::ShownDialogs();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (it->kind == harness::DialogKind::MessageBox) return &*it;
        }
        return nullptr;
    }

    fs::path folder_;
};

TEST_F(SavePicture, TwoByOnePictureIsAHeaderAndTwoPixels) {
    HWND tracer = OpenTracer(2, 1);
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
    harness::PumpUntilIdle();
    const COLORREF left = GetPixel(TraceStateOf(tracer)->memDC, 0, 0);
    const COLORREF right = GetPixel(TraceStateOf(tracer)->memDC, 1, 0);

    harness::ClearShownDialogs();
    const std::string path = (folder_ / "two.tga").string();
    Save(tracer, path);

    const std::vector<unsigned char> bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 24u);
    const std::vector<unsigned char> header(bytes.begin(), bytes.begin() + 18);
    const std::vector<unsigned char> wanted = {0, 0, 2, 0, 0, 0, 0, 0,  0,
                                               0, 0, 0, 2, 0, 1, 0, 24, 0};
    EXPECT_EQ(header, wanted);
    const std::vector<unsigned char> pixels(bytes.begin() + 18, bytes.end());
    const std::vector<unsigned char> wantedPixels = {GetBValue(left),  GetGValue(left),
                                                     GetRValue(left),  GetBValue(right),
                                                     GetGValue(right), GetRValue(right)};
    EXPECT_EQ(pixels, wantedPixels);

    const auto& shown = harness::ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, harness::DialogKind::SaveFile);
    EXPECT_NE(shown[0].style & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_EQ(shown[1].kind, harness::DialogKind::MessageBox);
    EXPECT_EQ(shown[1].text, "Erfolgreich gespeichert");
    EXPECT_EQ(shown[1].caption, path);
    EXPECT_EQ(shown[1].style, UINT(MB_TASKMODAL));
}

// Rows go out bottom line first; lines not traced yet are saved black.
TEST_F(SavePicture, SavingInTheMiddleOfATraceWritesThePictureSoFar) {
    HWND tracer = OpenTracer(20, 10);
    const std::vector<COLORREF> expected = EnginePicture(Scene(), 20, 10);
    const std::string path = (folder_ / "partial.tga").string();

    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [tracer, path](const std::string& title) {
        if (title != "4/10") return;
        harness::AnswerFileDialog(path);
        harness::AnswerMessageBox(IDOK);
        harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA);
    });
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
    harness::PumpUntilIdle();
    EXPECT_TRUE(IsElapsedTitle(titles.back()));

    const std::vector<unsigned char> bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 18u + 20 * 10 * 3);
    for (int line = 0; line < 10; ++line) {
        const std::size_t row = 18 + std::size_t(9 - line) * 20 * 3;
        for (int i = 0; i < 20; ++i) {
            // Line 4 was in progress: it holds traced pixels and black ones.
            const COLORREF c =
                RGB(bytes[row + 3 * i + 2], bytes[row + 3 * i + 1], bytes[row + 3 * i]);
            const COLORREF traced = expected[line * 20 + i];
            if (line < 4) {
                EXPECT_EQ(c, traced) << line << "," << i;
            } else if (line > 4) {
                EXPECT_EQ(c, RGB(0, 0, 0)) << line << "," << i;
            } else {
                EXPECT_TRUE(c == traced || c == RGB(0, 0, 0)) << i;
            }
        }
    }
}

TEST_F(SavePicture, FailuresAreReportedWithTheFileNameAndNeverAsSaved) {
    HWND tracer = OpenTracer(8, 6);
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
    harness::PumpUntilIdle();

    // A folder that does not exist: the file cannot be created.
    const std::string missing = (folder_ / "missing" / "p.tga").string();
    harness::ClearShownDialogs();
    Save(tracer, missing);
    const harness::ShownDialog* box = LastMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Konnte File nicht oeffnen !");
    EXPECT_EQ(box->caption, missing);
    EXPECT_FALSE(fs::exists(folder_ / "missing"));

    // A device that takes no bytes: the file opens, the writes fail.
    if (!fs::exists("/dev/full")) return;
    harness::ClearShownDialogs();
    harness::AnswerFileDialog("/dev/full");
    harness::AnswerMessageBox(IDYES);  // replace the existing file
    harness::AnswerMessageBox(IDOK);
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
    harness::PumpUntilIdle();
    box = LastMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Fehler beim Schreiben !");
    EXPECT_EQ(box->caption, "/dev/full");
    EXPECT_EQ(box->style, UINT(MB_TASKMODAL | MB_ICONEXCLAMATION));
}

TEST_F(SavePicture, AnExistingFileIsReplacedOnlyAfterConfirmation) {
    HWND tracer = OpenTracer(4, 3);
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
    harness::PumpUntilIdle();
    const fs::path path = folder_ / "old.tga";
    std::ofstream(path) << "old";

    // No: the dialog asks again, and is cancelled.
    harness::AnswerFileDialog(path.string());
    harness::AnswerMessageBox(IDNO);
    harness::CancelFileDialog();
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
    harness::PumpUntilIdle();
    EXPECT_EQ(FileBytes(path).size(), 3u);

    harness::AnswerFileDialog(path.string());
    harness::AnswerMessageBox(IDYES);
    harness::AnswerMessageBox(IDOK);
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
    harness::PumpUntilIdle();
    EXPECT_EQ(FileBytes(path).size(), 18u + 4 * 3 * 3);
    ASSERT_NE(LastMessageBox(), nullptr);
    EXPECT_EQ(LastMessageBox()->text, "Erfolgreich gespeichert");
}

TEST_F(SavePicture, CancelWritesNothing) {
    HWND tracer = OpenTracer(8, 6);
    harness::ClearShownDialogs();
    harness::CancelFileDialog();
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
    harness::PumpUntilIdle();
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    EXPECT_EQ(harness::ShownDialogs()[0].kind, harness::DialogKind::SaveFile);
    EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
