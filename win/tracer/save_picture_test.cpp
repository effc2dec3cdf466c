/*
 * Drives the tracer window's save command with scripted dialog answers and compares the file on
 * disk, byte for byte where it matters, with the picture the window holds. A test queues its
 * answers first, then chooses the command and lets the messages run until idle, because the
 * dialogs open while the command is being handled. Sizes are worked out as 18 header bytes plus 3
 * per pixel. Besides complete pictures, the tests cover a save in mid-trace, a bitmap smaller than
 * the picture, cancelling, and saves that fail at the folder, the device or some byte of the file.
 */
#include "win/tracer/save_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_io/file_replacement.h"
#include "platform/win16/harness.h"
#include "testing/file_bytes.h"
#include "testing/file_limit.h"
#include "testing/temp_dir.h"
#include "win/resources/lumodlg.h"
#include "win/tracer/pic_buffer.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/tracer_test_support.h"

namespace {

namespace fs = std::filesystem;

using lumo_test::ReadBytes;

class SavePicture : public TracerTest {
  protected:
    // Chooses Save as TGA, answers the file dialog with path and the message box with OK.
    void Save(HWND tracer, const std::string& path) {
        // The answers are queued in the order the dialogs appear. One message box answer is enough
        // only for a name not yet taken: for an existing file the replace question comes first, so
        // tests that overwrite queue their own answers.
        harness::AnswerFileDialog(path);
        harness::AnswerMessageBox(IDOK);
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
        harness::PumpUntilIdle();
    }

    // Searches from the newest dialog backwards, because the replace question is recorded as a
    // message box too and the outcome comes after it. Gives null when no message box was shown.
    // The result points into the harness's own list, so fetch it again after each save.
    const harness::ShownDialog* LastMessageBox() const {
        const auto& shown = harness::ShownDialogs();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (it->kind == harness::DialogKind::MessageBox) return &*it;
        }
        return nullptr;
    }

    // CancelWritesNothing needs this folder to start out empty, and the failed-save test expects
    // to find nothing but old.tga in it.
    const fs::path folder_{TempFolder()};
};

TEST_F(SavePicture, TwoByOnePictureIsAHeaderAndTwoPixels) {
    HWND tracer = OpenTracer(2, 1);
    // A fatal failure inside a helper leaves only that helper; this wrapper ends the test as well,
    // so nothing below runs on a picture that was not traced.
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    const COLORREF left = GetPixel(TraceStateOf(tracer)->memDC, 0, 0);
    const COLORREF right = GetPixel(TraceStateOf(tracer)->memDC, 1, 0);

    // Forgets earlier dialogs, so that the two counted below are the file dialog and the outcome
    // box of this save.
    harness::ClearShownDialogs();
    const std::string path = (folder_ / "two.tga").string();
    Save(tracer, path);

    const std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 24u);
    const std::vector<unsigned char> header(bytes.begin(), bytes.begin() + 18);
    // Image type 2 (uncompressed true colour) is at offset 2, the width 2 at offset 12, the height
    // 1 at offset 14, both low byte first, and 24 bits per pixel at offset 16. The final 0 puts
    // the origin at the bottom left, which matches writing the bottom line first.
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
    EXPECT_EQ(shown[0].text, "");  // the name field starts empty
    // The dialog's filter is one string of NUL-separated pairs closed by an extra NUL; a missing
    // separator would show up here as wrong or lost pairs.
    const std::vector<std::pair<std::string, std::string>> filters = {
        {"TGA-Files (*.tga)", "*.tga"}, {"Alle (*.*)", "*.*"}};
    EXPECT_EQ(shown[0].filters, filters);
    EXPECT_EQ(shown[1].kind, harness::DialogKind::MessageBox);
    EXPECT_EQ(shown[1].text, "Erfolgreich gespeichert");
    EXPECT_EQ(shown[1].caption, path);
    EXPECT_EQ(shown[1].style, UINT(MB_TASKMODAL));
}

// Rows go out bottom line first; lines not traced yet are saved black, the line in progress
// as far as it was traced and black after that.
TEST_F(SavePicture, SavingInTheMiddleOfATraceWritesThePictureSoFar) {
    HWND tracer = OpenTracer(20, 10);
    // The reference comes from the engine directly, not from the window, so an error in the
    // window's tracing cannot hide in both sides of the comparison.
    const std::vector<COLORREF> expected = EnginePicture(Scene(), 20, 10);
    const std::string path = (folder_ / "partial.tga").string();

    std::vector<std::string> titles;
    WatchTrace(tracer, &titles, [tracer, path](const std::string& title) {
        if (title != "4/10") return;
        harness::AnswerFileDialog(path);
        harness::AnswerMessageBox(IDOK);
        harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA);
    });
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    EXPECT_TRUE(IsElapsedTitle(titles.back()));
    // The save did not disturb the trace.
    for (int line = 0; line < 10; ++line) {
        ASSERT_EQ(ShownLine(tracer, line, 20), PictureLine(expected, line, 20)) << line;
    }

    const std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 18u + 20 * 10 * 3);
    auto fileLine = [&bytes](int line) {
        std::vector<COLORREF> colours;
        const std::size_t row = 18 + std::size_t(9 - line) * 20 * 3;
        for (std::size_t i = 0; i < 20; ++i) {
            colours.push_back(
                RGB(bytes[row + 3 * i + 2], bytes[row + 3 * i + 1], bytes[row + 3 * i]));
        }
        return colours;
    };
    const std::vector<COLORREF> black(20, RGB(0, 0, 0));
    for (int line = 0; line < 4; ++line) EXPECT_EQ(fileLine(line), PictureLine(expected, line, 20));
    for (int line = 5; line < 10; ++line) EXPECT_EQ(fileLine(line), black) << line;
    // Line 4: the traced pixels from the left, then black.
    const std::vector<COLORREF> inProgress = fileLine(4);
    const std::vector<COLORREF> traced = PictureLine(expected, 4, 20);
    // Counts the pixels that agree from the left. An untraced pixel whose true colour is black
    // counts too, which does no harm: the rest must be black either way.
    std::size_t done = 0;
    while (done < inProgress.size() && inProgress[done] == traced[done]) ++done;
    for (std::size_t i = done; i < inProgress.size(); ++i) {
        EXPECT_EQ(inProgress[i], RGB(0, 0, 0)) << "pixel " << i << " after " << done << " traced";
    }
    ASSERT_NE(traced, black);  // the picture has something to show in that line
    EXPECT_NE(inProgress, traced);
}

// A bitmap smaller than the picture size (no new one could be made at Trace) leaves the rest
// of the picture untraced: it is saved black, at the picture's size.
TEST_F(SavePicture, PixelsBeyondASmallerBitmapAreSavedBlack) {
    HWND tracer = OpenTracer(6, 4);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    const TRACESTATE* state = TraceStateOf(tracer);
    const COLORREF kept = GetPixel(state->memDC, 1, 3);
    ASSERT_NE(kept, RGB(0, 0, 0));
    // Swaps in a 2 x 4 bitmap while the state still says 6 x 4. The old bitmap is deleted with its
    // pixels, so the kept colour is put back by hand to give the bottom line one pixel that is not
    // black.
    SetPicBuffer(tracer, state->memDC, 2, 4);
    SetPixel(state->memDC, 1, 3, kept);

    const std::string path = (folder_ / "small.tga").string();
    Save(tracer, path);
    const std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 18u + 6 * 4 * 3);
    // Line 3 is the bottom one, written first: column 1 holds the pixel, columns 2 to 5 lie
    // beyond the bitmap.
    const std::vector<unsigned char> bottom(bytes.begin() + 18, bytes.begin() + 18 + 6 * 3);
    const std::vector<unsigned char> wanted = {
        0, 0, 0, GetBValue(kept), GetGValue(kept), GetRValue(kept), 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0};
    EXPECT_EQ(bottom, wanted);
    // The three upper lines, 3 * 18 = 54 bytes, must be zero throughout, inside the small bitmap
    // as well as beyond it.
    EXPECT_EQ(std::count(bytes.begin() + 18 + 6 * 3, bytes.end(), 0), 6 * 3 * 3);
}

TEST_F(SavePicture, FailuresAreReportedWithTheFileNameAndNeverAsSaved) {
    HWND tracer = OpenTracer(8, 6);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));

    // A folder that does not exist: the file cannot be created.
    const std::string missing = (folder_ / "missing" / "p.tga").string();
    harness::ClearShownDialogs();
    Save(tracer, missing);
    const harness::ShownDialog* box = LastMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Konnte File nicht oeffnen !");
    EXPECT_EQ(box->caption, missing);
    EXPECT_EQ(box->style, UINT(MB_TASKMODAL));
    // Saving must not create the folder that was missing.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));

    // A device that takes no bytes: the file opens, the writes fail.
    if (!fs::exists("/dev/full")) return;
    harness::ClearShownDialogs();
    // Save() queues a single message box answer, but this path exists and so brings up the replace
    // question before the outcome.
    harness::AnswerFileDialog("/dev/full");
    harness::AnswerMessageBox(IDYES);  // replace the existing file
    harness::AnswerMessageBox(IDOK);
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
    harness::PumpUntilIdle();
    box = LastMessageBox();
    ASSERT_NE(box, nullptr);
    // This text, unlike the one for the missing folder, shows that opening succeeded and the
    // failure came from writing.
    EXPECT_EQ(box->text, "Fehler beim Schreiben !");
    EXPECT_EQ(box->caption, "/dev/full");
    EXPECT_EQ(box->style, UINT(MB_TASKMODAL | MB_ICONEXCLAMATION));
}

// A disk that fills up at any byte of the picture: the save is reported as failed and a
// picture saved before under the name keeps every byte, with no temporary file beside it. A
// folder that takes no new file leaves its picture alone too, saying why.
TEST_F(SavePicture, AFailedSaveLeavesThePictureItWasToReplace) {
    HWND tracer = OpenTracer(2, 1);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    const std::string path = (folder_ / "old.tga").string();
    const lumo_test::Bytes old = {'o', 'l', 'd'};
    ASSERT_TRUE(lumo_test::WriteBytes(path, old));
    // The whole file is 18 + 2 * 3 = 24 bytes. Limits 0 to 17 cut it off in the header and 18 to
    // 23 in the pixels; 24 is the first that lets the save succeed.
    for (long limit = 0; limit <= 24; ++limit) {
        harness::ClearShownDialogs();
        harness::AnswerFileDialog(path);
        harness::AnswerMessageBox(IDYES);  // replace the existing file
        harness::AnswerMessageBox(IDOK);
        {
            // The limit belongs to this block alone, so the checks after it run without one.
            lumo_test::FileSizeLimit disk(limit);
            ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
            harness::PumpUntilIdle();
        }
        ASSERT_NE(LastMessageBox(), nullptr);
        // Checked after the successful save as well: the temporary file must be gone in both
        // cases.
        EXPECT_EQ(lumo_test::FolderNames(folder_.string()), std::vector<std::string>{"old.tga"});
        if (limit == 24) {
            EXPECT_EQ(LastMessageBox()->text, "Erfolgreich gespeichert");
            EXPECT_EQ(ReadBytes(path).size(), 24u);
            break;
        }
        EXPECT_EQ(LastMessageBox()->text, "Fehler beim Schreiben !") << limit;
        EXPECT_EQ(ReadBytes(path), old) << limit;
    }

    const fs::path readOnly = folder_ / "readonly";
    fs::create_directory(readOnly);
    const std::string kept = (readOnly / "kept.tga").string();
    ASSERT_TRUE(lumo_test::WriteBytes(kept, old));
    // Leaves the file readable and writable for everyone. The folder, which loses its write
    // permission next, is then the only thing that can refuse the save.
    fs::permissions(kept, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                              ~fs::perms::others_exec);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // An ordinary user must be able to pass through the outer folder to reach the read-only one.
    fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    if (!lumo_test::OrdinaryUserMayOpen(readOnly.string())) {
        // Write permission is given back before skipping, since entries cannot be removed from a
        // folder without it; the end of the test does the same.
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
        GTEST_SKIP() << "an ordinary user cannot reach " << readOnly;
    }
    harness::ClearShownDialogs();
    harness::AnswerFileDialog(kept);
    harness::AnswerMessageBox(IDYES);
    harness::AnswerMessageBox(IDOK);
    {
        // The superuser is not held back by permission bits, so the save has to run with an
        // ordinary user's file rights for the folder to refuse it.
        lumo_test::OrdinaryUserFiles ordinary;
        ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
        harness::PumpUntilIdle();
    }
    ASSERT_NE(LastMessageBox(), nullptr);
    // The expected text comes from the same function the program uses, so this checks which status
    // was reported, not its wording.
    EXPECT_EQ(LastMessageBox()->text,
              DescribeReplaceStatus(ReplaceStatus::FolderNotWritable, kept));
    EXPECT_EQ(LastMessageBox()->caption, kept);
    EXPECT_EQ(ReadBytes(kept), old);
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SavePicture, AnExistingFileIsReplacedOnlyAfterConfirmation) {
    HWND tracer = OpenTracer(4, 3);
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    const fs::path path = folder_ / "old.tga";
    std::ofstream(path) << "old";

    // No: the dialog asks again, and is cancelled.
    harness::AnswerFileDialog(path.string());
    // Refusing brings the file dialog back, so a further answer is needed to end it.
    harness::AnswerMessageBox(IDNO);
    harness::CancelFileDialog();
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
    harness::PumpUntilIdle();
    // Still the three bytes of "old"; the confirmed save below makes it 18 + 36 = 54.
    EXPECT_EQ(ReadBytes(path).size(), 3u);

    harness::AnswerFileDialog(path.string());
    harness::AnswerMessageBox(IDYES);
    harness::AnswerMessageBox(IDOK);
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
    harness::PumpUntilIdle();
    EXPECT_EQ(ReadBytes(path).size(), 18u + 4 * 3 * 3);
    ASSERT_NE(LastMessageBox(), nullptr);
    EXPECT_EQ(LastMessageBox()->text, "Erfolgreich gespeichert");
}

TEST_F(SavePicture, CancelWritesNothing) {
    HWND tracer = OpenTracer(8, 6);
    harness::ClearShownDialogs();
    harness::CancelFileDialog();
    ASSERT_TRUE(harness::ChooseMenuCommand(tracer, CMD_SAVE_TGA));
    harness::PumpUntilIdle();
    // The file dialog is the only entry: a cancelled save reports no outcome.
    ASSERT_EQ(harness::ShownDialogs().size(), 1u);
    EXPECT_EQ(harness::ShownDialogs()[0].kind, harness::DialogKind::SaveFile);
    EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
