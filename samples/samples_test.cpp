#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/scene/scene_file.h"
#include "samples/sample_scenes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The committed samples and the generator: from the test environment when it names them,
// else where the build put them.
fs::path SourceSamples() {
    const char* root = std::getenv("LUMO_SOURCE_DIR");
    return root != nullptr ? fs::path(root) / "samples" : fs::path(LUMO_SAMPLES_SOURCE_DIR);
}

// Gives every record the hmem word 0x5A5A, so a test can see that none came from a file.
class MarkingAllocator final : public RecordAllocator {
  public:
    void* Allocate(std::size_t size) override {
        auto* record = static_cast<RECORD*>(heap_.Allocate(size));
        if (record != nullptr) record->hmem = MARK;
        return record;
    }
    void Release(RECORD* record) override { heap_.Release(record); }
    int live() const { return heap_.live(); }
    static constexpr std::uint16_t MARK = 0x5A5A;

  private:
    HeapAllocator heap_;
};

// Sets every hmem word of the tree to zero (the value the generator's allocator leaves), so
// that written files can be compared byte for byte; checks on the way that each word was the
// reading allocator's.
void ClearHmem(ED_OBJ* first, int* foreign) {
    for (ED_OBJ* o = first; o != nullptr; o = o->next) {
        *foreign += o->hmem != MarkingAllocator::MARK;
        o->hmem = 0;
        if (o->quadric != nullptr) {
            *foreign += o->quadric->hmem != MarkingAllocator::MARK;
            o->quadric->hmem = 0;
        }
        for (TEX* t = o->tex; t != nullptr; t = t->next) {
            *foreign += t->hmem != MarkingAllocator::MARK;
            t->hmem = 0;
            for (COL* c = t->cols; c != nullptr; c = c->next) {
                *foreign += c->hmem != MarkingAllocator::MARK;
                c->hmem = 0;
            }
        }
        ClearHmem(o->linked, foreign);
        ClearHmem(o->operands, foreign);
    }
}

Bytes Cycle(MarkingAllocator& alloc, const Bytes& bytes) {
    std::FILE* in = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), in);
    std::rewind(in);
    SceneFileError error;
    SCENE* scene = ReadScene(alloc, in, &error);
    std::fclose(in);
    EXPECT_NE(scene, nullptr) << DescribeSceneFileError(error, "sample");
    if (scene == nullptr) return {};
    int foreign = scene->hmem != MarkingAllocator::MARK;
    scene->hmem = 0;
    ClearHmem(scene->objects, &foreign);
    ClearHmem(scene->lights, &foreign);
    EXPECT_EQ(foreign, 0);
    std::FILE* out = std::tmpfile();
    EXPECT_TRUE(WriteScene(out, scene));
    ReleaseScene(alloc, scene);
    std::rewind(out);
    Bytes written;
    for (int c; (c = std::fgetc(out)) != EOF;) written.push_back(static_cast<std::uint8_t>(c));
    std::fclose(out);
    return written;
}

fs::path Generator() {
    const char* root = std::getenv("LUMO_BINARY_DIR");
    return root != nullptr ? fs::path(root) / "samples" / "lumo_make_samples"
                           : fs::path(LUMO_MAKE_SAMPLES);
}

TEST(Samples, GeneratorReproducesTheCommittedFiles) {
    fs::path dir = fs::temp_directory_path() / ("lumo_samples_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string command = "'" + Generator().string() + "' '" + dir.string() + "' > '" +
                                (dir / "out.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const SampleScene& sample : SampleScenes()) {
        SCOPED_TRACE(sample.fileName);
        Bytes generated = FileBytes(dir / sample.fileName);
        Bytes committed = FileBytes(SourceSamples() / sample.fileName);
        EXPECT_GT(generated.size(), SCENE_IMAGE_SIZE);
        EXPECT_TRUE(generated == committed)
            << "run lumo_make_samples samples to bring the committed file up to date";
    }
    fs::remove_all(dir);
}

TEST(Samples, UnwritableDirectoryIsReported) {
    std::string message;
    EXPECT_FALSE(WriteSampleFiles("/nonexistent/lumo", &message));
    EXPECT_EQ(message, "Could not create '/nonexistent/lumo/demo.sc'.");
}

TEST(Samples, EverySampleSurvivesTwoReadWriteCycles) {
    for (const SampleScene& sample : SampleScenes()) {
        SCOPED_TRACE(sample.fileName);
        Bytes original = FileBytes(SourceSamples() / sample.fileName);
        ASSERT_FALSE(original.empty());
        MarkingAllocator alloc;
        Bytes once = Cycle(alloc, original);
        Bytes twice = Cycle(alloc, once);
        EXPECT_EQ(once.size(), original.size());
        EXPECT_TRUE(twice == original);
        EXPECT_EQ(alloc.live(), 0);
    }
}

// What the tracer needs of a scene: every object and light has a first layer, every light's
// first layer has a colour, and every quadric has its block.
void ExpectTraceable(const ED_OBJ* first, bool lights) {
    for (const ED_OBJ* o = first; o != nullptr; o = o->next) {
        ASSERT_NE(o->tex, nullptr);
        if (lights) {
            EXPECT_EQ(TypeCode(o->type), TYPE_LIGHT);
            EXPECT_NE(o->tex->cols, nullptr);
        } else {
            EXPECT_NE(TypeCode(o->type), TYPE_LIGHT);
        }
        EXPECT_EQ(o->quadric != nullptr, TypeCode(o->type) == TYPE_QUADRIC);
        ExpectTraceable(o->operands, false);
        ExpectTraceable(o->linked, false);
    }
}

TEST(Samples, EverySampleCanBeTraced) {
    HeapAllocator alloc;
    for (const SampleScene& sample : SampleScenes()) {
        SCOPED_TRACE(sample.fileName);
        SCENE* scene = sample.build(alloc);
        EXPECT_NE(scene->objects, nullptr);
        EXPECT_NE(scene->lights, nullptr);
        ExpectTraceable(scene->objects, false);
        ExpectTraceable(scene->lights, true);
        ReleaseScene(alloc, scene);
    }
    EXPECT_EQ(alloc.live(), 0);
}

}  // namespace
