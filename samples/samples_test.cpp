/*
 * Checks the committed samples and the examples of the format document against the converter and
 * the text readers. Each text sample is converted in process and compared byte for byte with the
 * binary beside it; another test reads the texts again and walks their records for what tracing
 * needs. The yaml and json blocks of the document are read in the same way. The tests share no
 * state, and those that read records check that the allocator holds nothing afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/scene_text/scene_text.h"
#include "core/scene_text/text_form.h"
#include "scene_tool/scene_tool.h"
#include "testing/paths.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing twin shows up as a difference.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path SamplesFolder() { return lumo_test::SourcePath("samples"); }

// The committed samples with the given extension, in name order.
std::vector<fs::path> Samples(const std::string& extension) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(SamplesFolder())) {
        if (entry.path().extension() == extension) found.push_back(entry.path());
    }
    // A directory iterator promises no order.
    std::sort(found.begin(), found.end());
    return found;
}

int Convert(const fs::path& in, const fs::path& out) {
    // argv keeps pointers into these strings, so they must live until the call returns.
    const std::string inName = in.string();
    const std::string outName = out.string();
    const char* argv[] = {"lumo-scene", "binary", inName.c_str(), outName.c_str()};
    return RunSceneTool(4, argv, stdout, stderr);
}

// Every text sample has its binary twin beside it, and the twin is what lumo-scene writes.
TEST(Samples, EveryBinarySampleIsTheTwinOfItsText) {
    const std::vector<fs::path> texts = Samples(".yaml");
    const std::vector<fs::path> binaries = Samples(".sc");
    ASSERT_GE(texts.size(), 6u);
    // As each text is compared with its own twin below, equal counts also mean that no binary
    // lacks a text.
    ASSERT_EQ(texts.size(), binaries.size());
    lumo_test::TempDir dir;
    const fs::path out = dir.Path("twin.sc");
    for (const fs::path& text : texts) {
        SCOPED_TRACE(text.string());
        fs::path twin = text;
        twin.replace_extension(".sc");
        ASSERT_EQ(Convert(text, out), 0);
        // Compared with == so that a failure prints the command that renews the twin, not the
        // bytes of two binary files.
        EXPECT_TRUE(FileText(out) == FileText(twin))
            << "run: lumo-scene binary " << text.string() << " " << twin.string();
    }
}

// What the tracer needs of a scene: every object and light has a first layer, every light's
// first layer has a colour, and every quadric has its block.
void ExpectTraceable(const ED_OBJ* first, bool lights) {
    for (const ED_OBJ* o = first; o != nullptr; o = o->next) {
        ASSERT_NE(o->tex, nullptr);
        EXPECT_EQ(TypeCode(o->type) == TYPE_LIGHT, lights);
        if (lights) {
            EXPECT_NE(o->tex->cols, nullptr);
        }
        EXPECT_EQ(o->quadric != nullptr, TypeCode(o->type) == TYPE_QUADRIC);
        // Lights belong only in the scene's own light list, so whatever hangs below a record, even
        // below a light, must not be one.
        ExpectTraceable(o->operands, false);
        ExpectTraceable(o->linked, false);
    }
}

TEST(Samples, EverySampleCanBeTraced) {
    HeapAllocator alloc;
    for (const fs::path& text : Samples(".yaml")) {
        SCOPED_TRACE(text.string());
        SceneTextError error;
        SCENE* scene = ReadSceneText(alloc, FileText(text), &error);
        ASSERT_NE(scene, nullptr) << DescribeSceneTextError(error, text.string());
        EXPECT_NE(scene->objects, nullptr);
        EXPECT_NE(scene->lights, nullptr);
        ExpectTraceable(scene->objects, false);
        ExpectTraceable(scene->lights, true);
        ReleaseScene(alloc, scene);
    }
    EXPECT_EQ(alloc.live(), 0);
}

// The examples of docs/scene-format.md are texts the reader takes, each of its kind.
TEST(Samples, EveryExampleOfTheFormatDocumentIsRead) {
    const std::string doc = FileText(SamplesFolder().parent_path() / "docs" / "scene-format.md");
    int examples = 0;
    for (std::size_t at = doc.find("```"); at != std::string::npos; at = doc.find("```", at)) {
        const std::size_t start = doc.find('\n', at) + 1;
        const std::size_t end = doc.find("```", start);
        ASSERT_NE(end, std::string::npos);
        // With a yaml fence at 0, start is 8 and the length 8 - 0 - 4 = 4: the three backticks and
        // the newline drop out.
        const std::string language = doc.substr(at + 3, start - at - 4);
        // Must come before the continue, or a skipped block would be found again for ever.
        at = end + 3;
        if (language != "yaml" && language != "json") continue;
        ++examples;
        const std::string text = doc.substr(start, end - start);
        HeapAllocator alloc;
        SceneTextError error;
        SceneFileKind kind;
        void* record = ReadAnyText(alloc, text, &kind, &error);
        EXPECT_NE(record, nullptr) << DescribeSceneTextError(error, "example") << "\n" << text;
        ReleaseRecordOfKind(alloc, kind, record);
        EXPECT_EQ(alloc.live(), 0);
    }
    // Keeps the test from passing when the loop finds next to nothing.
    EXPECT_GE(examples, 5);
}

}  // namespace
