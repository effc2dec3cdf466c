/*
 * Exercises choosing between the text and binary forms, and reading, writing and saving in both,
 * on real files in a temporary directory. Files are put there by the fixture's helpers or by the
 * code under test, and the results are compared as records, exact bytes or whole messages. Records
 * come from a counting allocator, and the tests that use one end by checking that nothing in it is
 * still live, so a test must release what it reads or builds before that check.
 */
#include "core/scene_text/text_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/scene/scene_file.h"
#include "core/scene/scene_test_support.h"
#include "testing/file_bytes.h"
#include "testing/file_limit.h"
#include "testing/run_program.h"
#include "testing/temp_dir.h"

namespace {

using namespace scene_test;

// GoogleTest constructs a new fixture object for each test, so every test starts with its own
// directory and may reuse file names freely. The helpers take names relative to that directory.
class TextFormTest : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return dir_.Path(name); }

    // The ASSERT returns from this helper alone: after a failed write the calling test carries on,
    // with the failure recorded. The bytes are copied by iterator, so NUL bytes in the string
    // reach the file.
    void Put(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(
            lumo_test::WriteBytes(Path(name), lumo_test::Bytes(bytes.begin(), bytes.end())));
    }
    std::string Get(const std::string& name) const {
        const lumo_test::Bytes bytes = lumo_test::ReadBytes(Path(name));
        return std::string(bytes.begin(), bytes.end());
    }

    // Reads the file as a scene; null with the message.
    SCENE* Read(RecordAllocator& alloc, const std::string& name, std::string* message) const {
        std::FILE* file = std::fopen(Path(name).c_str(), "rb");
        EXPECT_NE(file, nullptr);
        // The full path is passed as the name, so a test that expects a message must build it with
        // Path(name). A scene that comes back belongs to the caller, who releases it to the same
        // allocator.
        auto* scene = static_cast<SCENE*>(
            ReadFileOfKind(alloc, file, Path(name), SceneFileKind::Scene, message));
        std::fclose(file);
        return scene;
    }

    lumo_test::TempDir dir_;
};

// Names with a known ending are paired with content of the opposite form, which shows that the
// name wins. The names without one show the first byte deciding, and an empty file counting as
// binary.
TEST_F(TextFormTest, FormByNameThenByTheFirstByte) {
    const struct {
        const char* name;
        // A std::string can hold NUL bytes, but a literal given without a length ends at its first
        // NUL. The case that starts with \x01 therefore writes one byte, which is enough because
        // one byte decides.
        std::string bytes;
        SceneFileForm form;
    } cases[] = {
        {"a.yaml", std::string(4, '\0'), SceneFileForm::Text},
        {"a.YML", "", SceneFileForm::Text},
        {"a.json", "\x01", SceneFileForm::Text},
        {"a.sc", "objects: []", SceneFileForm::Binary},
        {"a.Ob", "object: {}", SceneFileForm::Binary},
        {"scene", "objects: []", SceneFileForm::Text},
        {"scene.txt", "# a comment", SceneFileForm::Text},
        {"scene", "\n\nobjects: []", SceneFileForm::Text},
        {"scene", "\xEF\xBB\xBFobjects: []", SceneFileForm::Text},
        {"scene", std::string("\0\0\0\0", 4), SceneFileForm::Binary},
        {"scene", "\x01\0\0\0", SceneFileForm::Binary},
        {"scene", "", SceneFileForm::Binary},
    };
    // Several cases share the name "scene", so each file is written just before it is opened.
    for (const auto& c : cases) {
        Put(c.name, c.bytes);
        std::FILE* file = std::fopen(Path(c.name).c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(FormOfFile(c.name, file), c.form) << c.name;
        // Deciding reads nothing away.
        EXPECT_EQ(std::ftell(file), 0) << c.name;
        std::fclose(file);
    }
    EXPECT_TRUE(IsTextFileName("x.JSON"));
    // The last ending decides, so .yaml in the middle of a name does not make it text.
    EXPECT_FALSE(IsTextFileName("x.yaml.sc"));
    EXPECT_EQ(KindOfBinaryName("a.tx"), SceneFileKind::TextureList);
    EXPECT_EQ(KindOfBinaryName("a.CO"), SceneFileKind::ColourTable);
    EXPECT_EQ(KindOfBinaryName("a"), SceneFileKind::Scene);
}

// A damaged binary file gets the binary reader's message as before; a text gets its place.
TEST_F(TextFormTest, MessagesNameTheFile) {
    TestAllocator alloc;
    std::string message;
    // The .sc ending makes this binary without a look at the content, and ten bytes are too few
    // for a scene.
    Put("short.sc", std::string(10, '\0'));
    EXPECT_EQ(Read(alloc, "short.sc", &message), nullptr);
    EXPECT_EQ(message, DescribeSceneFileError({SceneFileStatus::ShortFile, 0}, Path("short.sc")));
    Put("bad", "aspect: [1]\n");
    EXPECT_EQ(Read(alloc, "bad", &message), nullptr);
    // Lines and columns count from 1: "aspect: " takes eight characters, so the bracket is at
    // column 9. The place is that of the value, not of its key.
    EXPECT_EQ(message, Path("bad") + ":1:9: 'aspect' needs a number, not a list");
    // Neither failed read left a record in the caller's allocator.
    EXPECT_EQ(alloc.live(), 0);
}

// Saving writes text for the text names (JSON for .json) and binary for every other name, and
// each reads back as the same scene.
TEST_F(TextFormTest, WritingChoosesTheFormByName) {
    TestAllocator alloc;
    SCENE* scene = NewScene(alloc);
    AddObject(alloc, &scene->objects, TYPE_SPHERE);
    AddObject(alloc, &scene->lights, TYPE_LIGHT);
    scene->objects->pos = {1, 2, 3};
    // The last name has no ending. It is saved as binary, and on reading its first byte has to
    // lead back to the same form.
    const std::string names[] = {"s.yaml", "s.json", "s.sc", "s"};
    std::string texts[4];
    for (int i = 0; i < 4; ++i) {
        std::string message;
        std::FILE* file = std::fopen(Path(names[i]).c_str(), "wb");
        ASSERT_TRUE(WriteFileOfKind(file, names[i], SaveFormOfName(names[i]), SceneFileKind::Scene,
                                    scene, &message))
            << message;
        std::fclose(file);
        texts[i] = Get(names[i]);
        SCENE* back = Read(alloc, names[i], &message);
        ASSERT_NE(back, nullptr) << message;
        EXPECT_EQ(back->objects->pos.z, 3.0);
        // Every copy is released inside the loop, so the count at the end covers all four reads.
        ReleaseScene(alloc, back);
    }
    // The YAML starts directly with its first key, with no marker or comment line before it.
    EXPECT_EQ(texts[0].substr(0, 8), "objects:");
    EXPECT_EQ(texts[1].substr(0, 12), "{\"objects\": ");
    // The exact size pins the binary layout for one sphere and one light, so a change to what is
    // written shows up here.
    EXPECT_EQ(texts[2].size(), 874u);
    EXPECT_EQ(texts[3], texts[2]);
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
}

// A tree the text form cannot hold is not written, and the sentence names the text's limit.
TEST_F(TextFormTest, TooDeepForTextIsRefusedWithTheTextsLimit) {
    TestAllocator alloc;
    ED_OBJ* root = nullptr;
    // One level more than the text form allows, yet still within the 256 levels of the binary
    // form, which is why the same tree is accepted further down.
    AddNested(alloc, &root, MAX_TEXT_NESTING + 1, &ED_OBJ::operands, TYPE_SPHERE);
    std::string message;
    std::FILE* file = std::fopen(Path("deep.yaml").c_str(), "wb");
    EXPECT_FALSE(WriteFileOfKind(file, "deep.yaml", SaveFormOfName("deep.yaml"),
                                 SceneFileKind::Object, root, &message));
    std::fclose(file);
    EXPECT_EQ(message,
              "Could not write 'deep.yaml': its objects are nested deeper than 246 levels, more "
              "than a text file holds.");
    // The refusal comes before the first byte is written, so the opened file stays empty.
    EXPECT_EQ(Get("deep.yaml"), "");
    // The binary form holds it.
    file = std::fopen(Path("deep.ob").c_str(), "wb");
    EXPECT_TRUE(WriteFileOfKind(file, "deep.ob", SaveFormOfName("deep.ob"), SceneFileKind::Object,
                                root, &message));
    std::fclose(file);
    ReleaseObject(alloc, &root, root);
    EXPECT_EQ(alloc.live(), 0);
}

// Saving through a replacement: a tree the form refuses leaves the file it was to replace as it
// was, with the form's own sentence; a sound tree replaces it with exactly the bytes the writer
// gives; a name that cannot be made is told apart for the caller's own words.
TEST_F(TextFormTest, SavingReplacesAFileOnlyWithACompleteOne) {
    TestAllocator alloc;
    ED_OBJ* root = nullptr;
    // This chain runs through linked and the previous test's through operands, so both ways of
    // nesting are counted. One level above the binary limit is too deep for the text form as well.
    AddNested(alloc, &root, MAX_OBJECT_NESTING + 1, &ED_OBJ::linked, TYPE_SPHERE);
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"deep.ob", "nested deeper than 256 levels, which no reader accepts."},
        {"deep.yaml", "nested deeper than 246 levels, more than a text file holds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.name, "the old file");
        std::string message;
        EXPECT_EQ(SaveFileOfKind(Path(c.name), SaveFormOfName(c.name), SceneFileKind::Object, root,
                                 &message),
                  SaveResult::Failed);
        // Both forms share the start of the sentence; the table holds the part that differs.
        EXPECT_EQ(message, "Could not write '" + Path(c.name) + "': its objects are " + c.refusal);
        EXPECT_EQ(Get(c.name), "the old file");
    }
    // Comparing the whole folder also proves that a refused save leaves no temporary file behind.
    EXPECT_EQ(lumo_test::FolderNames(dir_.path()),
              (std::vector<std::string>{"deep.ob", "deep.yaml"}));

    // Cut to a depth both forms hold.
    ED_OBJ* shallow = root->linked->linked;
    // Releasing the third object takes everything nested below it along, and leaves the root with
    // one linked object: two levels.
    ReleaseObject(alloc, &root->linked->linked, shallow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        ASSERT_EQ(SaveFileOfKind(Path(c.name), SaveFormOfName(c.name), SceneFileKind::Object, root,
                                 &message),
                  SaveResult::Saved)
            << message;
        // The writer is run directly to get the reference bytes, so the comparison covers what
        // saving adds around it.
        const lumo_test::Bytes expected = lumo_test::Written([&](std::FILE* file) {
            return WriteFileOfKind(file, c.name, SaveFormOfName(c.name), SceneFileKind::Object,
                                   root, &message);
        });
        // Without this check two empty results would compare equal and the test would pass on
        // nothing.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(lumo_test::ReadBytes(Path(c.name)), expected);
    }

    std::string message;
    // The folder "no" does not exist, so the save stops before there is a file to write and
    // reports the system's reason.
    EXPECT_EQ(SaveFileOfKind(Path("no/folder.ob"), SaveFormOfName("no/folder.ob"),
                             SceneFileKind::Object, root, &message),
              SaveResult::CannotCreate);
    EXPECT_EQ(message,
              "Could not create '" + Path("no/folder.ob") + "': No such file or directory.");
    ReleaseObject(alloc, &root, root);
    EXPECT_EQ(alloc.live(), 0);
}

// A disk that fills up after any number of bytes of a save, for every kind in both forms: the
// message says what failed, the file the save was to replace keeps every byte and no temporary
// file is left beside it; with room for every byte the file is replaced.
TEST_F(TextFormTest, AFullDiskAtEveryByteLeavesTheFileASaveWasToReplace) {
    TestAllocator alloc;
    SCENE* scene = NewScene(alloc);
    ED_OBJ* sphere = AddObject(alloc, &scene->objects, TYPE_SPHERE);
    AddObject(alloc, &scene->lights, TYPE_LIGHT);
    AddCol(alloc, sphere->tex, 0.75, 10, 20, 30);
    const struct {
        const char* name;
        SceneFileKind kind;
        const void* record;
    } cases[] = {
        {"scene.sc", SceneFileKind::Scene, scene},
        {"scene.yaml", SceneFileKind::Scene, scene},
        {"object.ob", SceneFileKind::Object, sphere},
        {"object.json", SceneFileKind::Object, sphere},
        {"layers.tx", SceneFileKind::TextureList, sphere->tex},
        {"layers.yml", SceneFileKind::TextureList, sphere->tex},
        {"colours.co", SceneFileKind::ColourTable, sphere->tex->cols},
        {"colours.yaml", SceneFileKind::ColourTable, sphere->tex->cols},
    };
    std::vector<std::string> names;
    for (const auto& c : cases) {
        Put(c.name, "the old file");
        names.push_back(c.name);
    }
    // The list is compared with FolderNames as a whole, so it has to be in sorted order.
    std::sort(names.begin(), names.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveForm form = SaveFormOfName(c.name);
        std::string message;
        const lumo_test::Bytes saved = lumo_test::Written([&](std::FILE* file) {
            return WriteFileOfKind(file, c.name, form, c.kind, c.record, &message);
        });
        ASSERT_FALSE(saved.empty());
        // The count is the size of the complete output and not the number of bytes that fitted:
        // with a limit of 0 the message is the same as with one byte too few.
        const std::string failed = "Could not write '" + Path(c.name) +
                                   "': the write failed after " + std::to_string(saved.size()) +
                                   " bytes.";
        for (long limit = 0; limit < static_cast<long>(saved.size()); ++limit) {
            SaveResult result;
            {
                // The limit is confined to this block, so the checks below run without it.
                lumo_test::FileSizeLimit disk(limit);
                result = SaveFileOfKind(Path(c.name), form, c.kind, c.record, &message);
            }
            // ASSERT stops at the first limit that fails instead of repeating the failure for the
            // remaining ones.
            ASSERT_EQ(result, SaveResult::Failed) << limit;
            ASSERT_EQ(message, failed) << limit;
            ASSERT_EQ(Get(c.name), "the old file") << limit;
            ASSERT_EQ(lumo_test::FolderNames(dir_.path()), names) << limit;
        }
        // The exact size is the smallest limit that must succeed, one byte above the last one
        // refused in the loop.
        lumo_test::FileSizeLimit disk(static_cast<long>(saved.size()));
        ASSERT_EQ(SaveFileOfKind(Path(c.name), form, c.kind, c.record, &message), SaveResult::Saved)
            << message;
        EXPECT_EQ(lumo_test::ReadBytes(Path(c.name)), saved);
    }
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
}

// JSON that a script writes with Python's json module is read, and the JSON this writer
// writes is JSON to Python.
TEST_F(TextFormTest, JsonOfPythonsJsonModule) {
    // The first argument is the file Python writes and the second the one it reads. Numbers are
    // given both as integers and as floats, because json.dump keeps that difference in the text.
    const std::string script =
        "import json, sys\n"
        "scene = {'camera': {'position': [0, 10, -100.0]}, 'aspect': 1,\n"
        "         'objects': [{'type': 'sphere', 'position': [0, 0, 20], 'size': [15, 15, 15],\n"
        "                      'textures': [{'function': 'Chess 1', 'reflection': 0.25,\n"
        "                                    'colours': [{'at': 0, 'colour': [10, 20, 30]}]}]}],\n"
        "         'lights': [{'type': 'light', 'position': [-50, 80, -60]}]}\n"
        "json.dump(scene, open(sys.argv[1], 'w'), indent=2)\n"
        "back = json.load(open(sys.argv[2]))\n"
        "assert back['objects'][0]['textures'][0]['function'] == 'Chess 1', back\n";
    Put("make.py", script);
    TestAllocator alloc;
    SCENE* original = NewScene(alloc);
    AddObject(alloc, &original->objects, TYPE_QUADRIC)->tex->func = FUNC_CHESS1;
    std::string message;
    std::FILE* out = std::fopen(Path("ours.json").c_str(), "wb");
    ASSERT_TRUE(WriteFileOfKind(out, "ours.json", SaveFormOfName("ours.json"), SceneFileKind::Scene,
                                original, &message));
    std::fclose(out);
    ReleaseScene(alloc, original);

    const lumo_test::Finished python =
        lumo_test::RunProgram({"python3", Path("make.py"), Path("theirs.json"), Path("ours.json")});
    // A failed assert in the script ends Python with a nonzero status, and its error output is
    // then shown.
    ASSERT_EQ(python.status, 0) << python.err;
    SCENE* scene = Read(alloc, "theirs.json", &message);
    ASSERT_NE(scene, nullptr) << message;
    EXPECT_EQ(scene->cam_pos.y, 10.0);
    EXPECT_EQ(scene->aspect, 1.0);
    const ED_OBJ* sphere = scene->objects;
    EXPECT_EQ(sphere->type, TYPE_SPHERE);
    EXPECT_EQ(sphere->size.z, 15.0);
    EXPECT_EQ(sphere->tex->func, FUNC_CHESS1);
    EXPECT_EQ(sphere->tex->reflection, 0.25);
    EXPECT_EQ(sphere->tex->cols->b, 30.0);
    EXPECT_EQ(scene->lights->pos.x, -50.0);
    // The script gives the light no textures, so this white comes from the default layer and its
    // default stop.
    EXPECT_EQ(scene->lights->tex->cols->r, 255.0);
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
}

}  // namespace
