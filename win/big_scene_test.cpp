// Scenes far beyond the layer's 16,383 global blocks in the project window: 100,000 objects
// open, save, open again and close; when memory really runs short such a scene is refused
// whole, with the allocator's and the reader's messages.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "testing/random_scene.h"
#include "testing/run_program.h"
#include "testing/scene_files.h"
#include "win/project_state.h"
#include "win/record_alloc.h"
#include "win/resources/lumodlg.h"
#include "win/win_test_support.h"

namespace {

class BigSceneTest : public WorkbenchTest {
  protected:
    // A scene file of the seeded random spheres, written as lumo and the workbench read it.
    std::string WriteRandomScene(const std::string& name, int objects) {
        HeapAllocator heap;
        SCENE* scene = RandomScene(heap, objects, 21);
        const std::string path = TempPath(name);
        EXPECT_TRUE(lumo_test::WriteSceneFile(path, scene));
        ReleaseScene(heap, scene);
        return path;
    }
    void Open(const std::string& path) {
        harness::AnswerFileDialog(path);
        Choose(CMD_PROJECT_OPEN);
    }
    // lumo's picture of a scene file, as bytes.
    lumo_test::Bytes Rendered(const std::string& scene, const std::string& picture) {
        const lumo_test::Finished run =
            lumo_test::RunLumo({scene, "-x8", "-y6", "-o" + TempPath(picture)});
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        return lumo_test::ReadBytes(TempPath(picture));
    }
};

int Count(const ED_OBJ* list) {
    int n = 0;
    for (; list; list = list->next) ++n;
    return n;
}

TEST_F(BigSceneTest, AHundredThousandObjectsOpenSaveAndOpenAgain) {
    constexpr int OBJECTS = 100000;
    const std::string original = WriteRandomScene("original.sc", OBJECTS);
    Open(original);
    ASSERT_NE(Scene(), nullptr) << ShownMessageTexts();
    EXPECT_EQ(ShownMessageTexts(), "");
    EXPECT_EQ(Count(Scene()->objects), OBJECTS);
    EXPECT_EQ(Count(Scene()->lights), 2);
    // The header, and an object, a layer and a stop for every object and light.
    EXPECT_EQ(RecordAlloc().Records(), 1u + 3u * (OBJECTS + 2));
    EXPECT_LT(RecordAlloc().Blocks(), 1000u);

    const std::string saved = TempPath("saved.sc");
    harness::AnswerFileDialog(saved);
    Choose(CMD_PROJECT_SAVE);
    const std::string reference = TempPath("reference.sc");
    ASSERT_TRUE(lumo_test::WriteSceneFile(reference, Scene()));
    EXPECT_EQ(lumo_test::ReadBytes(saved), lumo_test::ReadBytes(reference));

    // Opening the saved file releases the scene it replaces.
    Open(saved);
    ASSERT_NE(Scene(), nullptr) << ShownMessageTexts();
    EXPECT_EQ(Count(Scene()->objects), OBJECTS);
    EXPECT_EQ(RecordAlloc().Records(), 1u + 3u * (OBJECTS + 2));
    EXPECT_EQ(ShownMessageTexts(), "");

    EXPECT_EQ(Rendered(saved, "saved.tga"), Rendered(original, "original.tga"));

    Choose(CMD_PROJECT_CLOSE);
    EXPECT_EQ(RecordAlloc().Records(), 0u);
    EXPECT_EQ(RecordAlloc().Blocks(), 0u);
}

TEST_F(BigSceneTest, WhenMemoryRunsShortTheSceneIsRefusedWholeAndTheOldOneStays) {
    const std::string path = WriteRandomScene("big.sc", 20000);
    Choose(CMD_PROJECT_NEW);
    SCENE* scene = Scene();
    const std::size_t records = RecordAlloc().Records();
    const long long memory = harness::GlobalMemoryInUse();

    harness::LimitGlobalMemory(4 << 20);  // far less than the scene's 60,000 records need
    harness::AnswerMessageBox(IDOK);
    harness::AnswerMessageBox(IDOK);
    Open(path);
    EXPECT_EQ(Scene(), scene);
    // The allocator's message, then the reader's, which names the file and the place.
    const std::string texts = ShownMessageTexts();
    const std::size_t bar = texts.find('|');
    ASSERT_NE(bar, std::string::npos) << texts;
    EXPECT_TRUE(
        std::regex_match(texts.substr(0, bar), std::regex("Could not allocate [0-9]+ bytes !")))
        << texts;
    EXPECT_TRUE(
        std::regex_match(texts.substr(bar + 1),
                         std::regex("Not enough memory to read '.*' \\(at byte [0-9]+\\)\\.")))
        << texts;
    EXPECT_NE(texts.find("'" + path + "'"), std::string::npos) << texts;
    EXPECT_EQ(RecordAlloc().Records(), records);
    EXPECT_EQ(harness::GlobalMemoryInUse(), memory);

    // With the memory back, the same file opens.
    harness::LimitGlobalMemory(-1);
    harness::ClearShownDialogs();
    Open(path);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Count(Scene()->objects), 20000);
    EXPECT_EQ(ShownMessageTexts(), "");
}

}  // namespace
