// Damaged, truncated and foreign files: every one is refused as a whole, nothing leaks, and
// nothing crashes.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/scene/record_image.h"
#include "core/scene/scene_file.h"
#include "core/scene/scene_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace scene_test;

enum class Kind { Scene, Object, Texture, Colour };

// Reads the bytes as the given kind; true when a structure came back. Whatever came back
// is released at once.
bool ReadAs(Kind kind, RecordAllocator& alloc, const Bytes& bytes, SceneFileError* error) {
    std::FILE* file = OpenBytes(bytes);
    bool got = false;
    switch (kind) {
        case Kind::Scene: {
            SCENE* scene = ReadScene(alloc, file, error);
            got = scene != nullptr;
            ReleaseScene(alloc, scene);
            break;
        }
        case Kind::Object: {
            ED_OBJ* object = ReadObject(alloc, file, error);
            got = object != nullptr;
            if (got) ReleaseObject(alloc, &object, object);
            break;
        }
        case Kind::Texture: {
            TEX* tex = ReadTextureList(alloc, file, error);
            got = tex != nullptr;
            ReleaseTextureList(alloc, &tex);
            break;
        }
        case Kind::Colour: {
            COL* col = ReadColourList(alloc, file, error);
            got = col != nullptr;
            ReleaseList(alloc, &col);
            break;
        }
    }
    std::fclose(file);
    return got;
}

// Every proper prefix of a good file is refused as a short file, at the start of the record
// in which it ends, with every record released.
void ExpectEveryTruncationRefused(Kind kind, const Bytes& good) {
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        TestAllocator alloc;
        SceneFileError error;
        Bytes cut(good.begin(), good.begin() + length);
        EXPECT_FALSE(ReadAs(kind, alloc, cut, &error));
        EXPECT_EQ(error.status, SceneFileStatus::ShortFile);
        EXPECT_LE(error.offset, static_cast<long>(length));
        EXPECT_LT(static_cast<long>(length), error.offset + static_cast<long>(TEX_IMAGE_SIZE));
        EXPECT_EQ(alloc.live(), 0);
        if (::testing::Test::HasFailure()) return;
    }
    TestAllocator alloc;
    SceneFileError error;
    EXPECT_TRUE(ReadAs(kind, alloc, good, &error));
    EXPECT_EQ(error.status, SceneFileStatus::Ok);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(SceneFileDamage, TruncatedSceneAtEveryLength) {
    TestAllocator alloc;
    SCENE* scene = RichScene(alloc);
    Bytes good = Written([&](std::FILE* f) { return WriteScene(f, scene); });
    ReleaseScene(alloc, scene);
    ASSERT_GT(good.size(), 3000u);
    ExpectEveryTruncationRefused(Kind::Scene, good);
}

TEST(SceneFileDamage, TruncatedObjectTextureAndColourFilesAtEveryLength) {
    TestAllocator alloc;
    SCENE* scene = RichScene(alloc);
    const ED_OBJ* sphere = scene->objects;
    ASSERT_EQ(sphere->type, TYPE_SPHERE);
    ExpectEveryTruncationRefused(Kind::Object,
                                 Written([&](std::FILE* f) { return WriteObject(f, sphere); }));
    ExpectEveryTruncationRefused(
        Kind::Texture, Written([&](std::FILE* f) { return WriteTextureList(f, sphere->tex); }));
    ExpectEveryTruncationRefused(Kind::Colour, Written([&](std::FILE* f) {
                                     return WriteColourList(f, sphere->tex->next->cols);
                                 }));
    ReleaseScene(alloc, scene);
}

TEST(SceneFileDamage, ErrorOffsetIsTheRecordWhereTheFileEnds) {
    TestAllocator alloc;
    SCENE* scene = NewScene(alloc);
    AddObject(alloc, &scene->objects, TYPE_SPHERE);
    Bytes good = Written([&](std::FILE* f) { return WriteScene(f, scene); });
    ReleaseScene(alloc, scene);
    // Scene 0..73, object 74..191, layer 192..423, colour 424..473.
    const std::pair<std::size_t, long> cases[] = {{10, 0},    {74, 74},   {100, 74}, {192, 192},
                                                  {423, 192}, {424, 424}, {473, 424}};
    for (auto [length, offset] : cases) {
        SceneFileError error;
        EXPECT_FALSE(
            ReadAs(Kind::Scene, alloc, Bytes(good.begin(), good.begin() + length), &error));
        EXPECT_EQ(error.offset, offset) << "length " << length;
    }
    EXPECT_EQ(alloc.live(), 0);
}

// Object images nested `levels` deep through their operands slot, without textures.
Bytes NestedObjects(int levels) {
    Bytes bytes;
    for (int level = 0; level < levels; ++level) {
        ED_OBJ object{};
        SetObjectDefaults(&object, TYPE_SPHERE);
        if (level + 1 < levels) object.operands = &object;  // any non-null pointer
        Bytes image(ED_OBJ_IMAGE_SIZE);
        EncodeObject(object, image.data());
        bytes.insert(bytes.end(), image.begin(), image.end());
    }
    return bytes;
}

TEST(SceneFileDamage, NestingBeyondTheLimitIsRefused) {
    struct Case {
        int levels;
        bool accepted;
    };
    const Case cases[] = {{MAX_OBJECT_NESTING, true},
                          {MAX_OBJECT_NESTING + 1, false},
                          {200000, false}};  // deeper than any stack could follow
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        TestAllocator alloc;
        SceneFileError error;
        EXPECT_EQ(ReadAs(Kind::Object, alloc, NestedObjects(c.levels), &error), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(error.status, SceneFileStatus::TooDeep);
            EXPECT_EQ(error.offset, MAX_OBJECT_NESTING * static_cast<long>(ED_OBJ_IMAGE_SIZE));
        }
        EXPECT_EQ(alloc.live(), 0);
    }
}

// A stream of `limit` bytes of colour images whose next slots are all set, then (when
// fail is set) a read error; without a limit it never ends.
struct ColourStream {
    long served = 0;
    long limit = -1;
    bool fail = false;

    static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
        auto* stream = static_cast<ColourStream*>(cookie);
        std::size_t n = 0;
        for (; n < size; ++n, ++stream->served) {
            if (stream->limit >= 0 && stream->served >= stream->limit) break;
            long at = stream->served % static_cast<long>(COL_IMAGE_SIZE);
            buffer[n] = at == 0 ? 1 : 0;  // the next slot set, every other byte zero
        }
        if (n == 0 && stream->fail) return -1;
        return static_cast<ssize_t>(n);
    }

    std::FILE* Open() {
        cookie_io_functions_t io{};
        io.read = &ColourStream::Read;
        return fopencookie(this, "rb", io);
    }
};

// A list has no limit of its own: one whose next slots never end is read until the file ends
// inside a record, or until memory runs out, having asked for no record beyond the last whole
// image; a stream that fails is a read error at the last whole record.
TEST(SceneFileDamage, EndlessOrFailingListIsRefused) {
    struct Case {
        const char* name;
        long limit;
        bool fail;
        long budget;  // records the allocator serves; negative: every one
        SceneFileStatus status;
        long offset;
    };
    const long COL_SIZE = static_cast<long>(COL_IMAGE_SIZE);
    const long MANY = 1500000;  // more records than the readers ever allowed in one list
    const Case cases[] = {
        {"endless, memory runs out", -1, false, MANY, SceneFileStatus::NoMemory, MANY * COL_SIZE},
        {"the file ends in a record", MANY * COL_SIZE + 7, false, MANY, SceneFileStatus::ShortFile,
         MANY * COL_SIZE},
        {"the file ends after a record", MANY * COL_SIZE, false, MANY, SceneFileStatus::ShortFile,
         MANY * COL_SIZE},
        {"failing", 3 * COL_SIZE + 20, true, -1, SceneFileStatus::ReadError, 3 * COL_SIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourStream stream;
        stream.limit = c.limit;
        stream.fail = c.fail;
        std::FILE* file = stream.Open();
        ASSERT_NE(file, nullptr);
        // With a budget of exactly the whole records, no record is asked for past them.
        TestAllocator alloc(c.budget);
        SceneFileError error;
        EXPECT_EQ(ReadColourList(alloc, file, &error), nullptr);
        std::fclose(file);
        EXPECT_EQ(error.status, c.status);
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_EQ(alloc.live(), 0);
    }
}

TEST(SceneFileDamage, AllocatorRunningOutAtEveryRecord) {
    TestAllocator writer;
    SCENE* scene = RichScene(writer);
    const long records = writer.live();
    Bytes good = Written([&](std::FILE* f) { return WriteScene(f, scene); });
    ReleaseScene(writer, scene);
    for (long budget = 0; budget < records; ++budget) {
        SCOPED_TRACE(budget);
        TestAllocator alloc(budget);
        SceneFileError error;
        EXPECT_FALSE(ReadAs(Kind::Scene, alloc, good, &error));
        EXPECT_EQ(error.status, SceneFileStatus::NoMemory);
        EXPECT_EQ(alloc.live(), 0);
    }
    TestAllocator enough(records);
    EXPECT_TRUE(ReadAs(Kind::Scene, enough, good, nullptr));
}

// Random bytes, and good files with random bytes changed: every reader either delivers a
// structure or refuses with a reason, and never keeps a record.
TEST(SceneFileDamage, ForeignFilesNeverCrashTheReaders) {
    std::mt19937 random(20261222);
    TestAllocator writer;
    SCENE* scene = RichScene(writer);
    Bytes good = Written([&](std::FILE* f) { return WriteScene(f, scene); });
    ReleaseScene(writer, scene);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 400; ++round) {
        Bytes bytes;
        if (round % 2 == 0) {
            // Mostly zero bytes, so that pointer slots are often clear and lists end.
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, 4000)(random));
            for (auto& b : bytes)
                b = random() % 3 == 0 ? static_cast<std::uint8_t>(byte(random)) : 0;
        } else {
            bytes = good;
            for (int flips = 1 + random() % 8; flips > 0; --flips) {
                bytes[random() % bytes.size()] = static_cast<std::uint8_t>(byte(random));
            }
        }
        for (Kind kind : {Kind::Scene, Kind::Object, Kind::Texture, Kind::Colour}) {
            TestAllocator alloc;
            SceneFileError error;
            bool got = ReadAs(kind, alloc, bytes, &error);
            EXPECT_EQ(got, error.status == SceneFileStatus::Ok) << "round " << round;
            EXPECT_EQ(alloc.live(), 0) << "round " << round;
        }
    }
}

}  // namespace
