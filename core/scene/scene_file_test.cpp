/*
 * Checks the four file kinds by writing small trees into bytes, comparing sizes and single fields
 * at fixed offsets, then reading the bytes back. The offsets build on the image sizes: scene 74,
 * object 118, quadric block 90, layer 232 and colour 50, so an object with one layer and one
 * colour takes 400. Object lists come back reversed, while layers and colours keep their order,
 * and the expected values rely on both. The tests that read a structure back end by releasing it
 * and expecting no live record, which catches a record lost by the reader.
 */
#include "core/scene/scene_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/scene/scene_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace scene_test;

Bytes SceneBytes(const SCENE* scene) {
    return Written([&](std::FILE* f) { return WriteScene(f, scene); });
}

// The stream is closed here, but the scene belongs to the caller, who must release it through the
// same allocator. error may be null for tests that look only at the result.
SCENE* ReadSceneBytes(RecordAllocator& alloc, const Bytes& bytes, SceneFileError* error) {
    std::FILE* file = OpenBytes(bytes);
    SCENE* scene = ReadScene(alloc, file, error);
    std::fclose(file);
    return scene;
}

// A scene with the given top-level object types, each with one layer and one colour.
SCENE* SceneOf(RecordAllocator& alloc, std::initializer_list<std::uint16_t> types,
               std::initializer_list<std::uint16_t> lights = {}) {
    SCENE* scene = NewScene(alloc);
    // AddObject puts each at the front; walk backwards so the list reads as given.
    for (auto t = std::rbegin(types); t != std::rend(types); ++t) {
        AddObject(alloc, &scene->objects, *t);
    }
    // The lights go through the same walk into their own list; with the default empty argument
    // scene->lights stays null.
    for (auto t = std::rbegin(lights); t != std::rend(lights); ++t) {
        AddObject(alloc, &scene->lights, *t);
    }
    return scene;
}

TEST(SceneFile, EmptySceneIs74Bytes) {
    TestAllocator alloc;
    SCENE* scene = NewScene(alloc);
    Bytes bytes = SceneBytes(scene);
    ASSERT_EQ(bytes.size(), 74u);
    // The image ends with the two list heads, 4 bytes each: objects at 66 and lights at 70. Both
    // are 0 here, so no record follows. The camera's z lies at 10 + 2 * 8 = 26, after two pointer
    // slots, hmem and two doubles.
    EXPECT_EQ(Long(bytes, 66), 0u);
    EXPECT_EQ(Long(bytes, 70), 0u);
    EXPECT_EQ(Double(bytes, 26), -100.0);
    EXPECT_EQ(Double(bytes, 58), 1.3);
    SceneFileError error;
    SCENE* back = ReadSceneBytes(alloc, bytes, &error);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(error.status, SceneFileStatus::Ok);
    EXPECT_EQ(back->objects, nullptr);
    EXPECT_EQ(back->lights, nullptr);
    EXPECT_EQ(back->cam_pos.z, -100.0);
    EXPECT_EQ(back->aspect, 1.3);
    EXPECT_EQ(LiveAfterReleasing(alloc, {back, scene}), 0);
}

TEST(SceneFile, SphereAndLightIs874Bytes) {
    TestAllocator alloc;
    SCENE* scene = SceneOf(alloc, {TYPE_SPHERE}, {TYPE_LIGHT});
    Bytes bytes = SceneBytes(scene);
    ASSERT_EQ(bytes.size(), 874u);  // 74 + 2 * (118 + 232 + 50)
    // A set slot only has to be non-zero: it tells the reader that a list follows, and its value
    // is not compared.
    EXPECT_NE(Long(bytes, 66), 0u);
    EXPECT_NE(Long(bytes, 70), 0u);
    // The objects are written before the lights, so the light starts after the sphere's 400 bytes
    // (118 + 232 + 50), at 474.
    const std::size_t sphere = 74, light = 74 + 400;
    EXPECT_EQ(Word(bytes, sphere + 22), TYPE_SPHERE);
    EXPECT_EQ(Long(bytes, sphere + 0), 0u);                  // the only object: next is null
    EXPECT_NE(Long(bytes, sphere + 96), 0u);                 // tex set
    EXPECT_EQ(Double(bytes, sphere + 118 + 88), 0.2);        // the layer's ambient
    EXPECT_EQ(Double(bytes, sphere + 118 + 232 + 10), 0.5);  // the colour's pos
    EXPECT_EQ(Word(bytes, light + 22), TYPE_LIGHT);
    SCENE* back = ReadSceneBytes(alloc, bytes, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Types(back->objects), std::vector<std::uint16_t>{TYPE_SPHERE});
    EXPECT_EQ(Types(back->lights), std::vector<std::uint16_t>{TYPE_LIGHT});
    ASSERT_NE(back->lights->tex, nullptr);
    ASSERT_NE(back->lights->tex->cols, nullptr);
    EXPECT_EQ(back->lights->tex->cols->r, 255.0);
    EXPECT_EQ(LiveAfterReleasing(alloc, {back, scene}), 0);
}

TEST(SceneFile, QuadricBlockFollowsItsObjectImage) {
    // A quadric at the top and as an operand of either kind keeps its block in place.
    for (std::uint16_t flags : {0, int{OP_AND}, int{OP_AND_NOT}}) {
        // flags is 0 for the quadric at the top and otherwise the operator bits that are joined to
        // the type of an operand.
        SCOPED_TRACE(flags);
        TestAllocator alloc;
        SCENE* scene = NewScene(alloc);
        ED_OBJ* quadric;
        std::size_t at;
        if (flags == 0) {
            quadric = AddObject(alloc, &scene->objects, TYPE_QUADRIC);
            at = 74;
        } else {
            ED_OBJ* sphere = AddObject(alloc, &scene->objects, TYPE_SPHERE);
            quadric = AddObject(alloc, &sphere->operands, TYPE_QUADRIC | flags);
            at = 74 + 400;  // after the sphere with its layer and colour
        }
        // a and k are the first and last coefficients of the block, at 10 and 82, so a block that
        // is shifted or cut short shows up at one end. b is left at its default of 1 and checked
        // after reading.
        quadric->quadric->a = 2.5;
        quadric->quadric->k = -7;
        Bytes bytes = SceneBytes(scene);
        // Beyond its start the quadric takes 118 + 90 + 232 + 50 = 490 bytes. At the top that
        // gives 74 + 490 = 564 in all, as an operand 474 + 490 = 964.
        ASSERT_EQ(bytes.size(), at + 118 + 90 + 232 + 50);
        EXPECT_EQ(Word(bytes, at + 22), TYPE_QUADRIC | flags);
        EXPECT_EQ(Double(bytes, at + 118 + 10), 2.5);
        EXPECT_EQ(Double(bytes, at + 118 + 82), -7.0);
        EXPECT_EQ(Double(bytes, at + 118 + 90 + 88), 0.2);  // then the layer
        SCENE* back = ReadSceneBytes(alloc, bytes, nullptr);
        ASSERT_NE(back, nullptr);
        // Each list holds one object, so the reversal on reading does not matter and the first
        // entry is the one looked for.
        const ED_OBJ* read = flags == 0 ? back->objects : back->objects->operands;
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->quadric, nullptr);
        EXPECT_EQ(read->quadric->a, 2.5);
        EXPECT_EQ(read->quadric->b, 1.0);
        EXPECT_EQ(read->quadric->k, -7.0);
        EXPECT_EQ(read->quadric->next, nullptr);
        EXPECT_EQ(LiveAfterReleasing(alloc, {back, scene}), 0);
    }
}

TEST(SceneFile, ObjectListsReverseOnEachReadAndTwoCyclesRestoreThem) {
    TestAllocator alloc;
    const std::uint16_t P = TYPE_SPHERE, Q = TYPE_PLANE, R = TYPE_TUBE;
    SCENE* scene = SceneOf(alloc, {P, Q, R}, {TYPE_LIGHT, TYPE_LIGHT});
    // Both lights have the same type, so Types() could not show a change of their order.
    scene->lights->pos.x = 1;  // lights told apart by position: 1, 2
    scene->lights->next->pos.x = 2;
    ED_OBJ* first = scene->objects;
    // The child lists get three entries each as well, because the reversal has to be seen at every
    // level and not just in the top list.
    for (std::uint16_t t : {P, Q, R}) AddObject(alloc, &first->operands, t | OP_AND);
    // AddObject puts at the front: the operand list reads R, Q, P.
    for (std::uint16_t t : {P, Q, R}) AddObject(alloc, &first->linked, t);
    Bytes once = SceneBytes(scene);

    SCENE* back = ReadSceneBytes(alloc, once, nullptr);
    ASSERT_NE(back, nullptr);
    using Types_ = std::vector<std::uint16_t>;
    // Written as P, Q, R and read as R, Q, P: the order is that of a reader putting each record at
    // the front of its list.
    EXPECT_EQ(Types(back->objects), (Types_{R, Q, P}));
    ASSERT_NE(back->lights->next, nullptr);
    EXPECT_EQ(back->lights->pos.x, 2);
    EXPECT_EQ(back->lights->next->pos.x, 1);
    // first was at the front of the source, so its copy is now the last of three. Its operands
    // were R, Q, P in memory and come back as P, Q, R.
    const ED_OBJ* p = back->objects->next->next;
    EXPECT_EQ(Types(p->operands), (Types_{P | OP_AND, Q | OP_AND, R | OP_AND}));
    EXPECT_EQ(Types(p->linked), (Types_{P, Q, R}));

    Bytes reversed = SceneBytes(back);
    SCENE* again = ReadSceneBytes(alloc, reversed, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Types(again->objects), (Types_{P, Q, R}));
    // Both trees are live at different addresses, so equal bytes also require that no address gets
    // into the pointer slots. hmem matches because one allocator made both trees.
    EXPECT_EQ(SceneBytes(again), once);
    EXPECT_EQ(LiveAfterReleasing(alloc, {again, back, scene}), 0);
}

TEST(SceneFile, TextureAndColourListsKeepTheirOrder) {
    TestAllocator alloc;
    SCENE* scene = SceneOf(alloc, {TYPE_SPHERE});
    ED_OBJ* sphere = scene->objects;
    // The sphere already has its default layer from AddObject, so wood becomes the second layer
    // and waves the third. Wood gets three colours and waves none, which also covers a layer
    // without a colour table in the middle of the walk's end.
    TEX* wood = AddTex(alloc, sphere, FUNC_WOOD);
    for (double pos : {0.0, 0.3, 1.0}) AddCol(alloc, wood, pos, 100, 50, 0);
    AddTex(alloc, sphere, FUNC_WAVES | DIST_NOISE);
    SCENE* back = ReadSceneBytes(alloc, SceneBytes(scene), nullptr);
    ASSERT_NE(back, nullptr);
    std::vector<std::uint16_t> funcs;
    const TEX* before = nullptr;
    for (const TEX* t = back->objects->tex; t != nullptr; before = t, t = t->next) {
        // before trails t by one layer and starts as null, so this checks the back links too,
        // including the null prev of the first layer.
        EXPECT_EQ(t->prev, before);
        funcs.push_back(t->func);
    }
    EXPECT_EQ(funcs,
              (std::vector<std::uint16_t>{FUNC_MONOCHROME, FUNC_WOOD, FUNC_WAVES | DIST_NOISE}));
    std::vector<double> positions;
    for (const COL* c = back->objects->tex->next->cols; c != nullptr; c = c->next) {
        positions.push_back(c->pos);
    }
    EXPECT_EQ(positions, (std::vector<double>{0.0, 0.3, 1.0}));
    EXPECT_EQ(back->objects->tex->next->next->cols, nullptr);
    EXPECT_EQ(LiveAfterReleasing(alloc, {back, scene}), 0);
}

TEST(SceneFile, ObjectWithBothChildListsIsStoredImageTexturesLinkedOperands) {
    TestAllocator alloc;
    ED_OBJ* head = nullptr;
    ED_OBJ* object = AddObject(alloc, &head, TYPE_SPHERE);
    // The operand is added before the linked object on purpose: the file order below must come
    // from the writer's walk, not from the order of creation.
    AddObject(alloc, &object->operands, TYPE_PLANE | OP_AND_NOT);
    AddObject(alloc, &object->linked, TYPE_TUBE);
    Bytes bytes = Written([&](std::FILE* f) { return WriteObject(f, object); });
    ASSERT_EQ(bytes.size(), 3 * 400u);
    EXPECT_EQ(Word(bytes, 22), TYPE_SPHERE);
    EXPECT_EQ(Double(bytes, 118 + 88), 0.2);                    // its layer
    // The three entries of 400 bytes start at 0, 400 and 800. The reader takes the lists in this
    // same order, so changing it on one side alone would swap linked objects and operands.
    EXPECT_EQ(Word(bytes, 400 + 22), TYPE_TUBE);                // the linked object
    EXPECT_EQ(Word(bytes, 800 + 22), TYPE_PLANE | OP_AND_NOT);  // the operand
    std::FILE* file = OpenBytes(bytes);
    SceneFileError error;
    ED_OBJ* back = ReadObject(alloc, file, &error);
    std::fclose(file);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->linked, nullptr);
    ASSERT_NE(back->operands, nullptr);
    EXPECT_EQ(back->linked->type, TYPE_TUBE);
    EXPECT_EQ(back->operands->type, TYPE_PLANE | OP_AND_NOT);
    ReleaseObject(alloc, &back, back);
    ReleaseObject(alloc, &head, object);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(SceneFile, ObjectFileHoldsOneEntryWhateverItsNextSlot) {
    TestAllocator alloc;
    ED_OBJ* head = nullptr;
    AddObject(alloc, &head, TYPE_TUBE);
    ED_OBJ* object = AddObject(alloc, &head, TYPE_SPHERE);  // list: sphere, tube
    ASSERT_NE(object->next, nullptr);
    Bytes bytes = Written([&](std::FILE* f) { return WriteObject(f, object); });
    ASSERT_EQ(bytes.size(), 400u);
    EXPECT_NE(Long(bytes, 0), 0u);  // stored as held in memory
    // A follower in the file is not read: the reader stops after one entry.
    Bytes withMore = bytes;
    // The first image has its next slot set and a complete second entry now follows, so a reader
    // that obeyed the slot would succeed and return two objects.
    withMore.insert(withMore.end(), bytes.begin(), bytes.end());
    std::FILE* file = OpenBytes(withMore);
    ED_OBJ* back = ReadObject(alloc, file, nullptr);
    // The position shows that exactly one entry was consumed, 118 + 232 + 50 = 400 bytes, and that
    // nothing after it was touched.
    EXPECT_EQ(std::ftell(file), 400);
    std::fclose(file);
    ASSERT_NE(back, nullptr);
    // The slot in the file was set, yet the object must come back in no list, or its next would
    // point to a record that does not exist.
    EXPECT_EQ(back->next, nullptr);
    EXPECT_EQ(back->prev, nullptr);
    EXPECT_EQ(back->type, TYPE_SPHERE);
    ReleaseObject(alloc, &back, back);
    while (head != nullptr) ReleaseObject(alloc, &head, head);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(SceneFile, HmemComesFromTheAllocatorScratchAndFlagsFromTheFile) {
    TestAllocator writerAlloc;
    SCENE* scene = SceneOf(writerAlloc, {TYPE_SPHERE});
    // Three different values, none of them the reading allocator's, so a value taken over from the
    // file could not pass for the allocator's own.
    scene->hmem = 0x1111;
    scene->objects->hmem = 0x2222;
    scene->objects->tex->hmem = 0x3333;
    scene->objects->t_near = 12.5;
    scene->objects->t_far = 99.0;
    scene->objects->flags = FLAG_MARKED;
    Bytes bytes = SceneBytes(scene);
    // The writer stores hmem as it stands in the record; it is the reader that ignores the stored
    // value.
    EXPECT_EQ(Word(bytes, 8), 0x1111);
    EXPECT_EQ(Word(bytes, 74 + 8), 0x2222);
    // -1 sets no limit on the number of records, and 0x00AB is the hmem this allocator gives to
    // each one.
    TestAllocator alloc(-1, 0x00AB);
    SCENE* back = ReadSceneBytes(alloc, bytes, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hmem, 0x00AB);
    EXPECT_EQ(back->objects->hmem, 0x00AB);
    EXPECT_EQ(back->objects->tex->hmem, 0x00AB);
    EXPECT_EQ(back->objects->tex->cols->hmem, 0x00AB);
    EXPECT_EQ(back->objects->t_near, 12.5);
    EXPECT_EQ(back->objects->t_far, 99.0);
    EXPECT_EQ(back->objects->flags, FLAG_MARKED);
    // Each scene goes back to the allocator that made it, so the count checked next covers the
    // records of the read alone.
    ReleaseScene(writerAlloc, scene);
    EXPECT_EQ(LiveAfterReleasing(alloc, {back}), 0);
}

TEST(SceneFile, TextureAndColourFilesStartAtTheGivenRecord) {
    TestAllocator alloc;
    // A bare object on the stack that only carries the texture list; it is never released itself,
    // just its layers at the end.
    ED_OBJ holder{};
    TEX* a = AddTex(alloc, &holder, FUNC_CHESS);
    TEX* b = AddTex(alloc, &holder, FUNC_STRIPES);
    AddTex(alloc, &holder, FUNC_SINE);
    AddCol(alloc, a, 0, 1, 2, 3);
    for (double pos : {0.0, 0.5, 1.0}) AddCol(alloc, b, pos, 4, 5, 6);

    Bytes tx = Written([&](std::FILE* f) { return WriteTextureList(f, b); });
    // Writing starts at b, the middle layer: its image, its three colours, then the last layer
    // without colours, 232 + 150 + 232 = 614 bytes. The layer a and its colour would add 282 more.
    ASSERT_EQ(tx.size(), 232u + 3 * 50 + 232);
    std::FILE* file = OpenBytes(tx);
    TEX* texBack = ReadTextureList(alloc, file, nullptr);
    std::fclose(file);
    ASSERT_NE(texBack, nullptr);
    // In the source b has a before it; as the first record read it must have no predecessor.
    EXPECT_EQ(texBack->prev, nullptr);
    EXPECT_EQ(texBack->func, FUNC_STRIPES);
    ASSERT_NE(texBack->next, nullptr);
    EXPECT_EQ(texBack->next->func, FUNC_SINE);
    EXPECT_EQ(texBack->next->next, nullptr);

    // Starting at the second of three colours leaves 0.5 and 1.0, hence two images of 50 bytes.
    Bytes co = Written([&](std::FILE* f) { return WriteColourList(f, b->cols->next); });
    ASSERT_EQ(co.size(), 2 * 50u);
    file = OpenBytes(co);
    COL* colBack = ReadColourList(alloc, file, nullptr);
    std::fclose(file);
    ASSERT_NE(colBack, nullptr);
    EXPECT_EQ(colBack->pos, 0.5);
    EXPECT_EQ(colBack->next->pos, 1.0);
    EXPECT_EQ(colBack->next->prev, colBack);

    ReleaseList(alloc, &colBack);
    ReleaseTextureList(alloc, &texBack);
    ReleaseTextureList(alloc, &holder.tex);
    EXPECT_EQ(alloc.live(), 0);
}

// A chain of objects, each the only operand of the one before; `levels` objects in all.
TEST(SceneFile, WriterRefusesATreeNoReaderAccepts) {
    TestAllocator alloc;
    ED_OBJ* head = nullptr;
    // The chain sits exactly at the limit: 256 objects of 400 bytes each, 102400 bytes, which must
    // be both written and read back.
    AddNested(alloc, &head, MAX_OBJECT_NESTING);
    ED_OBJ* deepest = head;
    Bytes fits = Written([&](std::FILE* f) { return WriteObject(f, deepest); });
    EXPECT_EQ(fits.size(), MAX_OBJECT_NESTING * 400u);
    std::FILE* file = OpenBytes(fits);
    ED_OBJ* back = ReadObject(alloc, file, nullptr);
    std::fclose(file);
    ASSERT_NE(back, nullptr);
    ReleaseObject(alloc, &back, back);

    // The longer chain goes to the front of the same list. The first one stays behind it, which
    // does not matter to WriteObject, as it writes one entry without its followers.
    AddNested(alloc, &head, MAX_OBJECT_NESTING + 1);
    ED_OBJ* tooDeep = head;
    std::FILE* out = std::tmpfile();
    SceneFileError error;
    EXPECT_FALSE(WriteObject(out, tooDeep, &error));
    EXPECT_EQ(error.status, SceneFileStatus::TreeTooDeep);
    // The depth has to be checked before the first byte goes out; a check during the walk would
    // leave a partial file that no reader takes.
    EXPECT_EQ(std::ftell(out), 0);  // nothing written
    std::fclose(out);
    while (head != nullptr) ReleaseObject(alloc, &head, head);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(SceneFile, FailedWriteIsReported) {
    // On Linux each write to this device fails as if the disk were full. The scene is only 474
    // bytes and may fit into the stream's buffer, so the failure can be seen only if the writer
    // flushes before it reports.
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    TestAllocator alloc;
    SCENE* scene = SceneOf(alloc, {TYPE_SPHERE});
    SceneFileError error;
    EXPECT_FALSE(WriteScene(full, scene, &error));
    EXPECT_EQ(error.status, SceneFileStatus::WriteError);
    std::fclose(full);
    ReleaseScene(alloc, scene);
}

TEST(SceneFile, DescribeNamesTheFileAndTheOffset) {
    struct Case {
        SceneFileStatus status;
        long offset;
        const char* name;
        const char* expected;
    };
    // The expected texts spell out 256, so they must change together with MAX_OBJECT_NESTING.
    // BOX.OB covers the upper-case extension, and the write cases show that these sentences leave
    // out the kind of file.
    const Case cases[] = {
        {SceneFileStatus::ShortFile, 92, "a.sc",
         "'a.sc' is damaged or not a scene file: it ends inside a record at byte 92."},
        {SceneFileStatus::ShortFile, 0, "BOX.OB",
         "'BOX.OB' is damaged or not an object file: it ends inside a record at byte 0."},
        {SceneFileStatus::TooDeep, 30118, "t.tx",
         "'t.tx' is damaged or not a texture file: its objects are nested deeper than 256 "
         "levels at byte 30118."},
        {SceneFileStatus::ReadError, 74, "x.sc",
         "Could not read 'x.sc': the read failed at byte 74."},
        {SceneFileStatus::NoMemory, 192, "x.sc", "Not enough memory to read 'x.sc' (at byte 192)."},
        {SceneFileStatus::WriteError, 400, "out.sc",
         "Could not write 'out.sc': the write failed after 400 bytes."},
        {SceneFileStatus::TreeTooDeep, 0, "out.ob",
         "Could not write 'out.ob': its objects are nested deeper than 256 levels, which no "
         "reader accepts."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeSceneFileError({c.status, c.offset}, c.name), c.expected);
    }
}

}  // namespace
