#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/scene/scene_file.h"
#include "samples/sample_scenes.h"
#include "testing/file_bytes.h"
#include "testing/paths.h"
#include "testing/run_program.h"
#include "testing/scene_files.h"
#include "testing/temp_dir.h"
#include "testing/test_allocator.h"

namespace {

using lumo_test::Bytes;
using lumo_test::ReadBytes;
using lumo_test::SamplePath;

using lumo_test::TestAllocator;

// The hmem word the reading allocator gives every record, so a test can see that none came
// from a file.
constexpr std::uint16_t MARK = 0x5A5A;

// Sets every hmem word of the tree to zero (the value the generator's allocator leaves), so
// that written files can be compared byte for byte; checks on the way that each word was the
// reading allocator's.
void ClearHmem(ED_OBJ* first, int* foreign) {
    for (ED_OBJ* o = first; o != nullptr; o = o->next) {
        *foreign += o->hmem != MARK;
        o->hmem = 0;
        if (o->quadric != nullptr) {
            *foreign += o->quadric->hmem != MARK;
            o->quadric->hmem = 0;
        }
        for (TEX* t = o->tex; t != nullptr; t = t->next) {
            *foreign += t->hmem != MARK;
            t->hmem = 0;
            for (COL* c = t->cols; c != nullptr; c = c->next) {
                *foreign += c->hmem != MARK;
                c->hmem = 0;
            }
        }
        ClearHmem(o->linked, foreign);
        ClearHmem(o->operands, foreign);
    }
}

Bytes Cycle(TestAllocator& alloc, const Bytes& bytes) {
    std::FILE* in = lumo_test::OpenBytes(bytes);
    SceneFileError error;
    SCENE* scene = ReadScene(alloc, in, &error);
    std::fclose(in);
    EXPECT_NE(scene, nullptr) << DescribeSceneFileError(error, "sample");
    if (scene == nullptr) return {};
    int foreign = scene->hmem != MARK;
    scene->hmem = 0;
    ClearHmem(scene->objects, &foreign);
    ClearHmem(scene->lights, &foreign);
    EXPECT_EQ(foreign, 0);
    const Bytes written =
        lumo_test::Written([&](std::FILE* out) { return WriteScene(out, scene); });
    EXPECT_FALSE(written.empty());
    ReleaseScene(alloc, scene);
    return written;
}

TEST(Samples, GeneratorReproducesTheCommittedFiles) {
    lumo_test::TempDir dir("lumo_samples_");
    const lumo_test::Finished run =
        lumo_test::RunProgram({lumo_test::BinaryPath("samples/lumo_make_samples"), dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const SampleScene& sample : SampleScenes()) {
        SCOPED_TRACE(sample.fileName);
        Bytes generated = ReadBytes(dir.Path(sample.fileName));
        Bytes committed = ReadBytes(SamplePath(sample.fileName));
        EXPECT_GT(generated.size(), SCENE_IMAGE_SIZE);
        EXPECT_TRUE(generated == committed)
            << "run lumo_make_samples samples to bring the committed file up to date";
    }
}

TEST(Samples, UnwritableDirectoryIsReported) {
    std::string message;
    EXPECT_FALSE(WriteSampleFiles("/nonexistent/lumo", &message));
    EXPECT_EQ(message, "Could not create '/nonexistent/lumo/demo.sc'.");
}

TEST(Samples, EverySampleSurvivesTwoReadWriteCycles) {
    for (const SampleScene& sample : SampleScenes()) {
        SCOPED_TRACE(sample.fileName);
        Bytes original = ReadBytes(SamplePath(sample.fileName));
        ASSERT_FALSE(original.empty());
        TestAllocator alloc(-1, MARK);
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
