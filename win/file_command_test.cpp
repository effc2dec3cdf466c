/*
 * Drives FileCommand with scripted answers: a test queues what the user would do, runs the
 * command, then looks at the dialogs that were shown, the bytes on disk and the records still live
 * in its HeapAllocator. Answers have to be queued before the command runs, because the dialogs
 * take them during the call. The parameterised test cancels each dialog to check its title,
 * filters and flags; the fixture's tests save real records, load them back, or make a save or load
 * fail. In the failure tests the file that was to be replaced, or the live count, shows that
 * nothing changed.
 */
#include "win/file_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "core/scene/scene_defaults.h"
#include "core/scene/scene_file.h"
#include "core/scene_text/text_form.h"
#include "testing/file_limit.h"
#include "testing/temp_dir.h"
#include "win/new_records.h"
#include "win/win_test_support.h"

namespace {

// One command value and the dialog it must bring up. The title also supplies the name of the test
// instance, so titles have to differ in their letters.
struct KindCase {
    int kind;
    const char* title;
    const char* filter;  // the first pair's text; the pattern is "*" + the extension in it
    harness::DialogKind dialog;
    UINT flags;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the title for a failing
// parameter, where it would otherwise dump the bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.title; }

// Each kind appears twice, plain for loading and with FILE_SAVE for saving: FILE_COLORS is 4, and
// 4 | 8 gives 12 for its save. The filter text is the same in both rows of a kind; title, dialog
// and flags differ.
const KindCase KIND_CASES[] = {
    {FILE_SCENE, "Load Scene", "Scenes (*.sc )", harness::DialogKind::OpenFile,
     OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
    {FILE_OBJECT, "Load Object", "Objects (*.ob )", harness::DialogKind::OpenFile,
     OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
    {FILE_TEXTURE, "Load Texture", "Textures (*.tx )", harness::DialogKind::OpenFile,
     OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
    {FILE_COLORS, "Load Colortable", "Colors (*.co )", harness::DialogKind::OpenFile,
     OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
    {FILE_SCENE | FILE_SAVE, "Save Scene", "Scenes (*.sc )", harness::DialogKind::SaveFile,
     OFN_OVERWRITEPROMPT},
    {FILE_OBJECT | FILE_SAVE, "Save Object", "Objects (*.ob )", harness::DialogKind::SaveFile,
     OFN_OVERWRITEPROMPT},
    {FILE_TEXTURE | FILE_SAVE, "Save Texture", "Textures (*.tx )", harness::DialogKind::SaveFile,
     OFN_OVERWRITEPROMPT},
    {FILE_COLORS | FILE_SAVE, "Save Colortable", "Colors (*.co )", harness::DialogKind::SaveFile,
     OFN_OVERWRITEPROMPT},
};

// The harness fixture already brings the ::testing::Test base, so only the parameter interface is
// added; TestWithParam would bring that base in a second time.
class FileDialogTest : public HarnessTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FileDialogTest, TitleAndFlagsFollowTheKindAndCancelGivesNothing) {
    const KindCase& c = GetParam();
    HeapAllocator heap;
    // It must not be null, since a save without a record returns before any dialog. One colour
    // stop serves for every kind because a cancelled command returns before it looks at the
    // record's contents.
    COL* anything = nullptr;  // some record to save
    ASSERT_NE(InsertStop(&anything, 0.5, heap), nullptr);
    harness::CancelFileDialog();

    EXPECT_EQ(FileCommand(0, anything, c.kind, heap), nullptr);

    const std::vector<harness::ShownDialog>& shown = harness::ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, c.dialog);
    EXPECT_EQ(shown[0].caption, c.title);
    EXPECT_EQ(shown[0].style, c.flags);
    EXPECT_EQ(shown[0].text, "");  // the name buffer starts empty
    const std::string first = c.filter;
    // Takes the four characters after the bracket: "Scenes (*.sc )" gives "*.sc", without the
    // blank that the description has before its closing bracket.
    const std::string pattern = first.substr(first.find("(") + 1, 4);
    const std::vector<std::pair<std::string, std::string>> filters = {
        {first, pattern},
        {"All files (*.*)", "*.*"},
        {"Text files (*.yaml;*.yml;*.json)", "*.yaml;*.yml;*.json"}};
    EXPECT_EQ(shown[0].filters, filters);
    // The stop inserted above is still the only live record, so the cancelled command neither
    // released it nor kept one of its own.
    EXPECT_EQ(heap.live(), 1);
    ReleaseList(heap, &anything);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileDialogTest, ::testing::ValuesIn(KIND_CASES),
                         [](const auto& info) {
                             // Blanks are not allowed in GoogleTest instance names, so "Load
                             // Scene" becomes "LoadScene".
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p) {
                                 if (*p != ' ') name += *p;
                             }
                             return name;
                         });

// A record and the name of the file it is saved in, of the kind given.
struct RecordFile {
    const char* name;
    int kind;
    const void* record;
};

// A scene of the defaults; null when the allocator failed.
SCENE* NewDefaultScene(RecordAllocator& alloc) {
    SCENE* scene = NewRecord<SCENE>(alloc);
    if (scene) SetSceneDefaults(scene);
    return scene;
}

// The helpers run the command with the fixture's project window. A save returns null whether it
// worked or not, so SaveAs proves nothing about the file: the tests have to read it, load it or
// look at the messages afterwards.
class FileCommandTest : public WorkbenchTest {
  protected:
    // Saves through the command under the path, answering the save dialog.
    void SaveAs(const std::string& path, const void* record, int kind) {
        // Only the file dialog gets an answer here, so the path must not exist yet; an existing
        // file would also bring the question about replacing it.
        harness::AnswerFileDialog(path);
        EXPECT_EQ(FileCommand(project, record, kind | FILE_SAVE), nullptr);
    }
    // Saves through the command over the existing file at path (Yes to replacing it), where
    // the save must fail: the error box it ends with (OK), the third dialog shown after the
    // file dialog and the question.
    void FailingSaveOver(const std::string& path, const void* record, int kind,
                         harness::ShownDialog* box) {
        harness::AnswerFileDialog(path);
        harness::AnswerMessageBox(IDYES);  // replace the existing file
        harness::AnswerMessageBox(IDOK);
        EXPECT_EQ(FileCommand(project, record, kind | FILE_SAVE), nullptr);
        // The count covers everything in the shown list, so a test that has already shown dialogs
        // must clear the list first. A failed ASSERT leaves only this helper, with box unset,
        // which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(harness::ShownDialogs().size(), 3u);
        *box = harness::ShownDialogs().back();
    }
    // The caller owns the result and must release it to the same allocator. Passing the test's own
    // heap is what lets the live count expose a record left behind.
    void* LoadFrom(const std::string& path, int kind, RecordAllocator& alloc) {
        harness::AnswerFileDialog(path);
        return FileCommand(project, nullptr, kind, alloc);
    }
};

TEST_F(FileCommandTest, ObjectTextureAndColourFilesRoundTrip) {
    HeapAllocator heap;
    ED_OBJ* objects = nullptr;
    ED_OBJ* quadric = NewObject(&objects, TYPE_QUADRIC, heap);
    ASSERT_NE(quadric, nullptr);
    quadric->quadric->k = -4;
    // The new layer goes to the front of the list: despite its name, second is the head, and
    // second->next is the layer the object was created with. That is why the loaded object's first
    // layer is expected to be FUNC_CHESS1, and the list saved from second->next to hold a single
    // FUNC_MONOCHROME layer.
    TEX* second = NewTexture(&quadric->tex, DefaultTexture(), heap);
    second->func = FUNC_CHESS1;
    ASSERT_NE(InsertStop(&second->cols, 0.25, heap), nullptr);
    ASSERT_NE(InsertStop(&second->cols, 0.75, heap), nullptr);
    // This marks the first stop, the one at 0.25. The loaded table must therefore begin with red
    // 12 and continue with the stop at 0.75.
    second->cols->r = 12;

    // Typed without extension: the name is used as typed.
    const std::string objectPath = TempPath("object");
    SaveAs(objectPath, quadric, FILE_OBJECT);
    auto* object = static_cast<ED_OBJ*>(LoadFrom(objectPath, FILE_OBJECT, heap));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->next, nullptr);
    EXPECT_EQ(object->prev, nullptr);
    EXPECT_EQ(object->quadric->k, -4.0);
    EXPECT_EQ(object->tex->func, FUNC_CHESS1);
    // A loaded object is in no list, so the local pointer itself serves as the head of a list of
    // one.
    ReleaseObject(heap, &object, object);

    const std::string texturePath = TempPath("layers.tx");
    SaveAs(texturePath, second->next, FILE_TEXTURE);  // from the second layer on: one layer
    TEX* layers = static_cast<TEX*>(LoadFrom(texturePath, FILE_TEXTURE, heap));
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->next, nullptr);
    EXPECT_EQ(layers->func, FUNC_MONOCHROME);
    ReleaseTextureList(heap, &layers);

    const std::string colourPath = TempPath("colours.co");
    SaveAs(colourPath, second->cols, FILE_COLORS);
    COL* colours = static_cast<COL*>(LoadFrom(colourPath, FILE_COLORS, heap));
    ASSERT_NE(colours, nullptr);
    ASSERT_NE(colours->next, nullptr);
    EXPECT_EQ(colours->r, 12.0);
    EXPECT_EQ(colours->next->pos, 0.75);
    ReleaseList(heap, &colours);

    ReleaseObject(heap, &objects, quadric);
    EXPECT_EQ(heap.live(), 0);
    EXPECT_EQ(ShownMessageTexts(), "");
}

// Every kind is saved as text under a text name (JSON for .json) and loaded back from it; a
// text under another name is known by its content.
TEST_F(FileCommandTest, TextFilesOfEveryKindRoundTrip) {
    HeapAllocator heap;
    SCENE* scene = NewDefaultScene(heap);
    ASSERT_NE(scene, nullptr);
    scene->aspect = 2;
    ED_OBJ* sphere = NewObject(&scene->objects, TYPE_SPHERE, heap);
    ASSERT_NE(sphere, nullptr);
    sphere->pos = {1, 2, 3};
    // A function and a distortion share the one func value; the text form has to bring back both
    // parts.
    sphere->tex->func = FUNC_WOOD | DIST_NOISE;
    // The object's texture already has a stop at 0.5, and this one goes before it. The green value
    // set next thus belongs to the stop at 0.25, and the loaded texture's second stop is expected
    // at 0.5.
    ASSERT_NE(InsertStop(&sphere->tex->cols, 0.25, heap), nullptr);
    sphere->tex->cols->g = 7;
    // The scene stays alive through the whole loop, so this count, not zero, is what every load
    // and release must come back to.
    const int before = heap.live();
    // The texture and colour rows save parts of the same sphere that the scene holds. The
    // upper-case name in the last row checks that the case of the extension does not matter when
    // the form is chosen.
    const struct {
        const char* name;
        int kind;
        const void* record;
        const char* starts;
    } cases[] = {
        {"scene.yaml", FILE_SCENE, scene, "aspect: 2\n"},
        {"object.json", FILE_OBJECT, sphere, "{\"object\": {\"type\": \"sphere\""},
        {"layers.yml", FILE_TEXTURE, sphere->tex, "textures:\n"},
        {"colours.JSON", FILE_COLORS, sphere->tex->cols, "{\"colours\": ["},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(c.name);
        SaveAs(path, c.record, c.kind);
        const lumo_test::Bytes bytes = lumo_test::ReadBytes(path);
        const std::string text(bytes.begin(), bytes.end());
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test that does not search the rest of the text.
        EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text;
        // The same text under a name that says nothing.
        const std::string plain = TempPath(std::string("plain_") + c.name + ".dat");
        // The copy's name, such as "plain_scene.yaml.dat", ends in .dat, so the loader can
        // recognise the text only by its content.
        ASSERT_TRUE(lumo_test::WriteBytes(plain, bytes));
        for (const std::string& from : {path, plain}) {
            void* loaded = LoadFrom(from, c.kind, heap);
            ASSERT_NE(loaded, nullptr);
            // The command returns an untyped pointer, so the kind decides the cast, and with it
            // the release function that matches the structure.
            switch (c.kind) {
                case FILE_SCENE: {
                    auto* back = static_cast<SCENE*>(loaded);
                    EXPECT_EQ(back->aspect, 2.0);
                    EXPECT_EQ(back->objects->pos.z, 3.0);
                    ReleaseScene(heap, back);
                    break;
                }
                case FILE_OBJECT: {
                    auto* back = static_cast<ED_OBJ*>(loaded);
                    EXPECT_EQ(back->tex->func, FUNC_WOOD | DIST_NOISE);
                    ReleaseObject(heap, &back, back);
                    break;
                }
                case FILE_TEXTURE: {
                    auto* back = static_cast<TEX*>(loaded);
                    EXPECT_EQ(back->cols->next->pos, 0.5);
                    ReleaseTextureList(heap, &back);
                    break;
                }
                default: {
                    auto* back = static_cast<COL*>(loaded);
                    EXPECT_EQ(back->g, 7.0);
                    ReleaseList(heap, &back);
                    break;
                }
            }
        }
    }
    EXPECT_EQ(heap.live(), before);
    EXPECT_EQ(ShownMessageTexts(), "");
    ReleaseScene(heap, scene);
}

// A faulty text is refused as a whole, with its place in the message box.
TEST_F(FileCommandTest, FaultyTextIsRefusedWithItsPlace) {
    HeapAllocator heap;
    const std::string path = TempPath("bad.yaml");
    // The fault is on the third line: two blanks, the dash, a blank, the brace, "type:" and
    // another blank fill columns 1 to 11, so "cube" begins at column 12 and the message must say
    // 3:12. The sphere on the line before is valid, yet it must not survive as a partial scene.
    const std::string text = "objects:\n  - {type: sphere}\n  - {type: cube}\n";
    ASSERT_TRUE(lumo_test::WriteBytes(path, lumo_test::Bytes(text.begin(), text.end())));
    harness::AnswerMessageBox(IDOK);
    EXPECT_EQ(LoadFrom(path, FILE_SCENE, heap), nullptr);
    harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, path + ":3:12: unknown type 'cube'; did you mean 'tube'?");
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(heap.live(), 0);
}

TEST_F(FileCommandTest, SavingOverAnExistingFileAsksFirst) {
    HeapAllocator heap;
    COL* table = nullptr;
    InsertStop(&table, 0.5, heap);
    const std::string path = TempPath("existing.co");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("old", f);
    std::fclose(f);

    harness::AnswerFileDialog(path);
    harness::AnswerMessageBox(IDYES);
    EXPECT_EQ(FileCommand(project, table, FILE_COLORS | FILE_SAVE), nullptr);

    EXPECT_NE(OnlyMessageBox().text.find("already exists"), std::string::npos);
    // The table has a single stop, so the file must be exactly one colour image long, with nothing
    // left of the old three bytes.
    EXPECT_EQ(lumo_test::ReadBytes(path).size(), COL_IMAGE_SIZE);
    ReleaseList(heap, &table);
}

// A file cut short in its last record: every record read before is released again, the
// caller gets nothing and the message is the reader's description naming the file.
TEST_F(FileCommandTest, DamagedFilesReleaseWhatWasReadAndNameTheFile) {
    HeapAllocator heap;
    SCENE* scene = NewDefaultScene(heap);
    ASSERT_NE(scene, nullptr);
    ED_OBJ* quadric = NewObject(&scene->objects, TYPE_QUADRIC, heap);
    ED_OBJ* sphere = NewObject(&scene->objects, TYPE_SPHERE, heap);
    ASSERT_TRUE(quadric && sphere);
    ASSERT_NE(NewTexture(&sphere->tex, DefaultTexture(), heap), nullptr);
    for (double p : {0.1, 0.2, 0.3}) ASSERT_NE(InsertStop(&sphere->tex->cols, p, heap), nullptr);
    const int before = heap.live();

    const RecordFile cases[] = {
        {"scene.sc", FILE_SCENE, scene},
        {"object.ob", FILE_OBJECT, quadric},
        {"layers.tx", FILE_TEXTURE, sphere->tex},
        {"colours.co", FILE_COLORS, sphere->tex->cols},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(c.name);
        SaveAs(path, c.record, c.kind);
        const std::vector<unsigned char> bytes = lumo_test::ReadBytes(path);
        ASSERT_GT(bytes.size(), 1u);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size() - 1, f);  // the last record is cut short
        std::fclose(f);
        // The reader is first called directly on the shortened file to obtain its error, from
        // which the expected message is built below. It works on a heap of its own, so the count
        // taken before the loop is not disturbed.
        SceneFileError error;
        if (f = std::fopen(path.c_str(), "rb"); f) {
            HeapAllocator probe;
            void* read = nullptr;
            switch (c.kind) {
                case FILE_SCENE:
                    read = ReadScene(probe, f, &error);
                    break;
                case FILE_OBJECT:
                    read = ReadObject(probe, f, &error);
                    break;
                case FILE_TEXTURE:
                    read = ReadTextureList(probe, f, &error);
                    break;
                default:
                    read = ReadColourList(probe, f, &error);
                    break;
            }
            std::fclose(f);
            EXPECT_EQ(read, nullptr);
            EXPECT_EQ(error.status, SceneFileStatus::ShortFile);
        }
        // The save above has already shown its dialog; clearing the list leaves only what the load
        // shows.
        harness::ClearShownDialogs();
        harness::AnswerMessageBox(IDOK);

        EXPECT_EQ(LoadFrom(path, c.kind, heap), nullptr);

        EXPECT_EQ(heap.live(), before);
        harness::ShownDialog box = OnlyMessageBox();
        EXPECT_EQ(box.text, DescribeSceneFileError(error, path));
        EXPECT_NE(box.text.find(path), std::string::npos);
        ExpectErrorBox(box);
    }
    ReleaseScene(heap, scene);
    EXPECT_EQ(heap.live(), 0);
}

// Saving onto an existing file when the disk fills up (at the first byte, half way, at the last
// byte): the message says what failed as it always has, the old file keeps every byte and no
// temporary file is left beside it; with room for every byte the file is replaced. All four
// kinds in both forms. (Every byte of every kind is a test of SaveFileOfKind, which this uses.)
TEST_F(FileCommandTest, AFullDiskLeavesTheFileASaveWasToReplace) {
    HeapAllocator heap;
    SCENE* scene = NewDefaultScene(heap);
    ASSERT_NE(scene, nullptr);
    const ED_OBJ* sphere = NewObject(&scene->objects, TYPE_SPHERE, heap);
    ASSERT_NE(sphere, nullptr);
    const RecordFile cases[] = {
        {"scene.sc", FILE_SCENE, scene},
        {"scene.yaml", FILE_SCENE, scene},
        {"object.ob", FILE_OBJECT, sphere},
        {"object.json", FILE_OBJECT, sphere},
        {"layers.tx", FILE_TEXTURE, sphere->tex},
        {"layers.yml", FILE_TEXTURE, sphere->tex},
        {"colours.co", FILE_COLORS, sphere->tex->cols},
        {"colours.yaml", FILE_COLORS, sphere->tex->cols},
    };
    const lumo_test::Bytes old = {'t', 'h', 'e', ' ', 'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
    std::vector<std::string> names;
    // All the files are made before the first save, so the folder must show the same set of names
    // after every attempt. One name more would be a temporary file left behind.
    for (const auto& c : cases) {
        ASSERT_TRUE(lumo_test::WriteBytes(TempPath(c.name), old));
        names.push_back(c.name);
    }
    std::sort(names.begin(), names.end());
    constexpr SceneFileKind KINDS[] = {SceneFileKind::Scene, SceneFileKind::Object,
                                       SceneFileKind::TextureList, SceneFileKind::ColourTable};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(c.name);
        std::string message;
        // Captures what the writer produces without going through the command. Its length sets the
        // disk limits below, and its bytes are what a successful save must leave in the file.
        const lumo_test::Bytes saved = lumo_test::Written([&](std::FILE* file) {
            return WriteFileOfKind(file, c.name, SaveFormOfName(c.name), KINDS[c.kind - 1],
                                   c.record, &message);
        });
        const long size = static_cast<long>(saved.size());
        // Above 2 the three failing limits are distinct: a size of 3 gives 0, 1 and 2, while a
        // size of 2 would give 0, 1 and 1.
        ASSERT_GT(size, 2);
        // The limit that fits has to come last, because that save replaces the old bytes which the
        // failing rounds compare against.
        for (long limit : {0L, size / 2, size - 1, size}) {
            const bool fits = limit == size;
            harness::ClearShownDialogs();
            harness::AnswerFileDialog(path);
            harness::AnswerMessageBox(IDYES);  // replace the existing file
            if (!fits) harness::AnswerMessageBox(IDOK);
            {
                // The limit lives only inside this block, so it covers the save alone and not the
                // checks or the files of later rounds.
                lumo_test::FileSizeLimit disk(limit);
                EXPECT_EQ(FileCommand(project, c.record, c.kind | FILE_SAVE), nullptr);
            }
            const std::vector<harness::ShownDialog>& shown = harness::ShownDialogs();
            ASSERT_EQ(shown.size(), fits ? 2u : 3u) << limit;
            EXPECT_EQ(lumo_test::FolderNames(TempFolder()), names) << limit;
            if (fits) {
                EXPECT_EQ(lumo_test::ReadBytes(path), saved);
                break;
            }
            // The byte count in the message is the full size of the new file for each failing
            // limit, even for 0; it does not tell where the room ran out.
            EXPECT_EQ(shown.back().text, "Could not write '" + path + "': the write failed after " +
                                             std::to_string(size) + " bytes.");
            EXPECT_EQ(shown.back().caption, "ERROR");
            EXPECT_EQ(lumo_test::ReadBytes(path), old) << limit;
        }
    }
    ReleaseScene(heap, scene);
}

// A tree that the writer refuses, and a folder that takes no new file beside a file that could
// be written: each is reported and the file stays as it was.
TEST_F(FileCommandTest, RefusedSavesLeaveTheFileItWasToReplace) {
    HeapAllocator heap;
    ED_OBJ* objects = nullptr;
    ED_OBJ* root = NewObject(&objects, TYPE_SPHERE, heap);
    ASSERT_NE(root, nullptr);
    ED_OBJ* last = root;
    // The root is level 1 and each pass hangs one more sphere under the last, so the chain ends
    // one level beyond the maximum. With the 256 levels named in the message, that makes 257.
    for (int level = 2; level <= MAX_OBJECT_NESTING + 1; ++level) {
        last = NewObject(&last->linked, TYPE_SPHERE, heap);
        ASSERT_NE(last, nullptr);
    }
    const lumo_test::Bytes old = {'o', 'l', 'd'};
    const std::string deep = TempPath("deep.ob");
    ASSERT_TRUE(lumo_test::WriteBytes(deep, old));
    harness::ShownDialog box;
    ASSERT_NO_FATAL_FAILURE(FailingSaveOver(deep, root, FILE_OBJECT, &box));
    EXPECT_EQ(box.text,
              "Could not write '" + deep +
                  "': its objects are nested deeper than 256 levels, which no reader accepts.");
    EXPECT_EQ(lumo_test::ReadBytes(deep), old);

    const std::string folder = TempPath("readonly");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string kept = folder + "/kept.ob";
    ASSERT_TRUE(lumo_test::WriteBytes(kept, old));
    // The file itself is writable for everyone and was made before its folder lost write
    // permission. The folder is then the only thing that can stop the save, since the replacement
    // has to be created there first.
    ASSERT_EQ(chmod(kept.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // The temporary folder must let other users pass through, or the save would fail at the path
    // and not at the folder under test.
    ASSERT_EQ(chmod(TempFolder().c_str(), 0755), 0);
    if (!lumo_test::OrdinaryUserMayOpen(folder)) {
        // Write permission is given back on both ways out of the test, since without it an
        // ordinary user could not delete the file inside the folder.
        chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "an ordinary user cannot reach " << folder;
    }
    harness::ClearShownDialogs();
    {
        // Mode bits do not hold back root, so a test run as root needs an ordinary user's rights
        // for this save. The block ends them before the file is read and the folder's mode is
        // changed.
        lumo_test::OrdinaryUserFiles ordinary;
        // Saves the innermost sphere, which has nothing linked below it, so the nesting limit
        // cannot be the reason for the refusal.
        ASSERT_NO_FATAL_FAILURE(FailingSaveOver(kept, last, FILE_OBJECT, &box));
    }
    EXPECT_EQ(box.text,
              "Could not write '" + kept +
                  "': its folder does not allow a new file to be made in it, so the file was left "
                  "as it was.");
    EXPECT_EQ(lumo_test::ReadBytes(kept), old);
    EXPECT_EQ(lumo_test::FolderNames(folder), std::vector<std::string>{"kept.ob"});
    chmod(folder.c_str(), 0755);
    ReleaseObject(heap, &objects, root);
    EXPECT_EQ(heap.live(), 0);
}

// A save whose bytes never reach the disk is reported, never passed over in silence.
TEST_F(FileCommandTest, FailedWriteIsReportedWithTheFileName) {
    HeapAllocator heap;
    COL* table = nullptr;
    InsertStop(&table, 0.5, heap);
    // On Linux this device can be opened for writing, but every write to it fails as on a full
    // disk. It already exists, so the question about replacing comes up as for an ordinary file.
    const std::string path = "/dev/full";
    std::FILE* probe = std::fopen(path.c_str(), "wb");
    if (!probe) GTEST_SKIP() << "no " << path << " here";
    std::fclose(probe);

    harness::ShownDialog box;
    ASSERT_NO_FATAL_FAILURE(FailingSaveOver(path, table, FILE_COLORS, &box));
    // Only the beginning and the path are compared; the reason that follows is left open.
    EXPECT_EQ(box.text.rfind("Could not write ", 0), 0u) << box.text;
    EXPECT_NE(box.text.find(path), std::string::npos) << box.text;
    ExpectErrorBox(box);
    ReleaseList(heap, &table);
}

TEST_F(FileCommandTest, FileThatCannotBeOpenedIsNamedAndNothingElseHappens) {
    HeapAllocator heap;
    COL* table = nullptr;
    InsertStop(&table, 0.5, heap);
    const std::string path = TempPath("socket.co");
    // A socket has a name in the folder but cannot be opened as a file. The dialog therefore asks
    // about replacing it, and the save then ends in the "could not open" message, not in the one
    // for a failed write.
    ASSERT_TRUE(lumo_test::MakeSocketFile(path));

    harness::ShownDialog box;
    ASSERT_NO_FATAL_FAILURE(FailingSaveOver(path, table, FILE_COLORS, &box));
    EXPECT_EQ(box.text, "Could not open '" + path + "' !");
    ExpectErrorBox(box);
    EXPECT_EQ(table->next, nullptr);
    ReleaseList(heap, &table);
}

}  // namespace
