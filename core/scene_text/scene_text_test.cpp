/*
 * Checks the text form of scenes, objects, texture lists and colour tables by sending records
 * through it and back. A seeded generator builds record trees, and small helpers turn them into
 * text or binary, so results are compared as strings and bytes rather than field by field. The
 * later tests feed hand-written texts and check defaults, names, order, refusals, allocator
 * failures, nesting and long lists. Records come from a counting allocator, which the tests expect
 * to hold nothing once the trees are released. Reading comes before reversing the object lists,
 * and reversing before writing the binary form.
 */
#include "core/scene_text/scene_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "core/scene/object_order.h"
#include "core/scene/scene_defaults.h"
#include "core/scene/scene_file.h"
#include "core/scene/scene_test_support.h"

namespace {

using namespace scene_test;
using Bytes = std::vector<std::uint8_t>;

// Random records that use every field: type and function words of every kind (named codes,
// other codes, both flag bits, bit 14), numbers from defaults and -0 to the extremes of a
// double and infinities, empty and long lists, child lists three levels deep.
class RandomScene {
  public:
    explicit RandomScene(unsigned seed) : random_(seed) {}

    // A field whose draw fails keeps what NewScene gave it, so default and random values are mixed
    // in one scene. Either list may come out empty, since Objects draws its length from 0 to the
    // given most.
    SCENE* Scene(RecordAllocator& alloc) {
        SCENE* scene = NewScene(alloc);
        scene->next = scene->prev = nullptr;
        if (Chance(0.7)) scene->cam_pos = Vector();
        if (Chance(0.5)) scene->cam_rot = Vector();
        if (Chance(0.5)) scene->aspect = Number();
        Objects(alloc, &scene->objects, 0, 5);
        Objects(alloc, &scene->lights, 0, 3);
        return scene;
    }

    // One object with no neighbours, started at level 0, so that its child lists can reach level
    // 3.
    ED_OBJ* Object(RecordAllocator& alloc) {
        ED_OBJ* head = nullptr;
        AddRandomObject(alloc, &head, nullptr, 0);
        return head;
    }

    // One to three layers, never none: a part reader returns the first record, and the round trip
    // takes a null first record for a refusal.
    TEX* Layers(RecordAllocator& alloc) {
        TEX* head = nullptr;
        AddLayers(alloc, &head, 1 + Below(3));
        return head;
    }

    COL* Stops(RecordAllocator& alloc) {
        COL* head = nullptr;
        AddStops(alloc, &head, 1 + Below(4));
        return head;
    }

  private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    // Gives 0 to n - 1. n must be at least 1, because the distribution needs its lower bound not
    // to exceed its upper one; Below(1) is 0.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Seven of the nine draws pick a special kind of number; 7 and 8 both fall to the default, a
    // value from 0 to 1 in thousandths.
    double Number() {
        switch (Below(9)) {
            case 0:
                return Below(512) - 256;
            case 1:
                return std::uniform_real_distribution<double>(-1000, 1000)(random_);
            case 2:
                // Equal to 0.0 under ==, so a lost sign shows only in the text or the bytes.
                return -0.0;
            case 3: {
                // Any finite bit pattern: subnormals and the largest magnitudes included.
                double d;
                // A pattern whose exponent bits are all ones is an infinity or a NaN. Those have
                // cases of their own, so it is drawn again here.
                do {
                    d = std::bit_cast<double>(
                        std::uniform_int_distribution<std::uint64_t>()(random_));
                } while (!std::isfinite(d));
                return d;
            }
            case 4:
                return Chance(0.5) ? std::numeric_limits<double>::infinity()
                                   : -std::numeric_limits<double>::infinity();
            case 5:
                // NaN is unequal to itself. This is why the round trips compare written forms and
                // not the doubles in the records.
                return std::numeric_limits<double>::quiet_NaN();
            case 6:
                return std::numeric_limits<double>::denorm_min();
            default:
                return Below(1001) / 1000.0;
        }
    }
    VECTOR Vector() { return {Number(), Number(), Number()}; }

    // named is the count of codes from 0 up that count as named. One draw in four gives any 16
    // bits, and one gives a code up to two past the named ones: Word(6) then gives 0 to 7. The
    // other two join a named code with bits 12 and 13 in any combination, such as 5 | (3 << 12) =
    // 0x3005.
    std::uint16_t Word(std::uint16_t named) {
        switch (Below(4)) {
            case 0:
                return static_cast<std::uint16_t>(
                    std::uniform_int_distribution<int>(0, 0xFFFF)(random_));
            case 1:
                return static_cast<std::uint16_t>(Below(named + 2));
            default:
                return static_cast<std::uint16_t>(Below(named) | (Below(4) << 12));
        }
    }

    // Adds 0 to most objects to the list at head. Each new object is handed on as the place for
    // the next one; the first has null there, so the list is expected to be empty at the start.
    void Objects(RecordAllocator& alloc, ED_OBJ** head, int level, int most) {
        ED_OBJ* last = nullptr;
        for (int n = Below(most + 1); n > 0; --n) last = AddRandomObject(alloc, head, last, level);
    }

    ED_OBJ* AddRandomObject(RecordAllocator& alloc, ED_OBJ** head, ED_OBJ* after, int level) {
        ED_OBJ* o = CreateInList(alloc, head, after);
        // Quadrics get a share of their own because they bring an extra record. Word(6) may still
        // give one, with or without flag bits.
        const std::uint16_t type = Chance(0.3) ? TYPE_QUADRIC : Word(6);
        // Must come before the random fields, which it would otherwise overwrite. It takes the
        // type because the defaults differ by type, such as the size of a sphere and of a plane.
        SetObjectDefaults(o, type);
        if (Chance(0.5)) o->pos = Vector();
        if (Chance(0.3)) o->rot = Vector();
        if (Chance(0.5)) o->size = Vector();
        // The code is tested without its flag bits, so a quadric that also carries a link flag
        // gets its coefficient block too.
        if (TypeCode(type) == TYPE_QUADRIC) {
            o->quadric = NewRecord<QUADRIC>(alloc);
            o->quadric->next = o->quadric->prev = nullptr;
            SetQuadricDefaults(o->quadric);
            double* c[] = {&o->quadric->a, &o->quadric->b, &o->quadric->c, &o->quadric->d,
                           &o->quadric->e, &o->quadric->f, &o->quadric->g, &o->quadric->h,
                           &o->quadric->j, &o->quadric->k};
            for (double* coefficient : c) {
                if (Chance(0.4)) *coefficient = Number();
            }
        }
        // Some objects end up without a layer: 0.2 from the first draw, and 0.8 * 0.5 * 0.25 = 0.1
        // from Below(4) giving 0, so about three in ten. The text has to keep these apart from
        // objects whose textures are left out, which get a default layer.
        if (Chance(0.8)) AddLayers(alloc, &o->tex, Chance(0.5) ? 1 : Below(4));
        // Ends the recursion: objects at level 3 get no children. Below that, a most of 0 makes
        // Objects draw from Below(1) and add nothing.
        if (level < 3) {
            Objects(alloc, &o->linked, level + 1, Chance(0.3) ? 2 : 0);
            Objects(alloc, &o->operands, level + 1, Chance(0.4) ? 3 : 0);
        }
        return o;
    }

    // Appends count layers to an empty list; a count of 0 leaves *head as it was. The defaults are
    // set first, so a number that is not drawn is still a defined value.
    void AddLayers(RecordAllocator& alloc, TEX** head, int count) {
        TEX* last = nullptr;
        for (; count > 0; --count) {
            TEX* t = CreateInList(alloc, head, last);
            last = t;
            SetTexDefaults(t);
            if (Chance(0.6)) t->func = Word(12);
            VECTOR* vectors[] = {&t->pos,      &t->rot,      &t->size,
                                 &t->dist_pos, &t->dist_rot, &t->dist_size};
            for (VECTOR* v : vectors) {
                if (Chance(0.3)) *v = Vector();
            }
            double* numbers[] = {&t->ambient,    &t->diffuse,     &t->wideness,
                                 &t->phong,      &t->ph_wide,     &t->reflection,
                                 &t->refraction, &t->dist_factor, &t->turb_depth};
            for (double* n : numbers) {
                if (Chance(0.3)) *n = Number();
            }
            // A layer may stay without stops: 0.1 + 0.9 * 0.5 * 0.2 = 0.19 of them. A round trip
            // then fails if reading puts in the default white stop.
            if (Chance(0.9)) AddStops(alloc, &t->cols, Chance(0.5) ? 1 : Below(5));
        }
    }

    // Works as AddLayers does. Positions are drawn at random, so stops may be unsorted, repeated
    // or not finite, and their order in the list must still survive.
    void AddStops(RecordAllocator& alloc, COL** head, int count) {
        COL* last = nullptr;
        for (; count > 0; --count) {
            COL* c = CreateInList(alloc, head, last);
            last = c;
            SetColDefaults(c, 0.5);
            double* numbers[] = {&c->pos, &c->r, &c->g, &c->b, &c->a};
            for (double* n : numbers) {
                if (Chance(0.4)) *n = Number();
            }
        }
    }

    std::mt19937_64 random_;
};

// The random trees nest four objects deep at most, far below the limit, so a refusal is a failure
// here. The returned text is then empty, as a refusing writer leaves it alone.
std::string SceneTextOf(const SCENE* scene) {
    std::string text;
    EXPECT_TRUE(WriteSceneText(*scene, SceneTextStyle::Yaml, &text, nullptr));
    return text;
}

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
// one. Callers must therefore check for null. The whole text goes into the message so that a
// failing seed can be looked at.
SCENE* ReadBack(RecordAllocator& alloc, const std::string& text) {
    SceneTextError error;
    SCENE* scene = ReadSceneText(alloc, text, &error);
    EXPECT_NE(scene, nullptr) << DescribeSceneTextError(error, "text") << "\n" << text;
    return scene;
}

Bytes BinaryOf(const SCENE* scene) {
    return Written([&](std::FILE* f) { return WriteScene(f, scene); });
}

SCENE* ReadBinary(RecordAllocator& alloc, const Bytes& bytes) {
    std::FILE* file = OpenBytes(bytes);
    SceneFileError error;
    SCENE* scene = ReadScene(alloc, file, &error);
    // Closed before the check, so the file is released whether or not the read succeeded.
    std::fclose(file);
    EXPECT_NE(scene, nullptr);
    return scene;
}

// What lumo-scene does: text to binary reverses the object lists, so that both files give
// the same scene in memory; binary to text writes the scene as read.
Bytes TextToBinary(RecordAllocator& alloc, const std::string& text) {
    SCENE* scene = ReadBack(alloc, text);
    // The empty result differs from any real file, so the caller's comparison fails as well,
    // without a null scene being used.
    if (scene == nullptr) return {};
    // Objects A, B in the text become B, A here, and reading the binary file turns them back into
    // A, B.
    ReverseObjectLists(scene);
    Bytes bytes = BinaryOf(scene);
    ReleaseScene(alloc, scene);
    return bytes;
}

std::string BinaryToText(RecordAllocator& alloc, const Bytes& bytes) {
    SCENE* scene = ReadBinary(alloc, bytes);
    if (scene == nullptr) return {};
    std::string text = SceneTextOf(scene);
    ReleaseScene(alloc, scene);
    return text;
}

TEST(SceneText, RandomScenesRoundTripBothWays) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        TestAllocator alloc;
        RandomScene random(seed);
        SCENE* scene = random.Scene(alloc);
        const Bytes binary = BinaryOf(scene);
        const std::string text = SceneTextOf(scene);
        // Released before the conversions, which work from the bytes and the text alone and cannot
        // lean on the original records.
        ReleaseScene(alloc, scene);

        // Binary to text to binary, and text to binary to text.
        EXPECT_EQ(TextToBinary(alloc, BinaryToText(alloc, binary)), binary);
        // The object lists are turned round twice on this way, once by ReverseObjectLists and once
        // by reading the binary file, so the text comes back with its order unchanged.
        EXPECT_EQ(BinaryToText(alloc, TextToBinary(alloc, text)), text);
        // Text to records to text, in one form.
        SCENE* back = ReadBack(alloc, text);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(SceneTextOf(back), text);
        ReleaseScene(alloc, back);
        // Counts the records of the conversion helpers too, so a leak in any step of this seed
        // shows here.
        EXPECT_EQ(alloc.live(), 0);
    }
}

// Text to records to text gives the same text, and the binary file of the records read from
// the text equals that of the original records. release(record) gives the records back.
template <class T, class WriteText, class ReadText, class WriteBinary, class Release>
void ExpectPartRoundTrip(RecordAllocator& alloc, T* original, SceneTextStyle style,
                         WriteText writeText, ReadText readText, WriteBinary writeBinary,
                         Release release) {
    std::string text, again;
    SceneTextError error;
    // A failed ASSERT leaves this function only; the calling test goes on with its next kind of
    // part.
    ASSERT_TRUE(writeText(original, style, &text));
    T* back = readText(alloc, text, &error);
    ASSERT_NE(back, nullptr) << DescribeSceneTextError(error, "part") << text;
    ASSERT_TRUE(writeText(back, style, &again));
    EXPECT_EQ(again, text);
    // No list is reversed here: the text keeps the order in memory, so both trees are written in
    // the same order and must give the same bytes.
    EXPECT_EQ(Written([&](std::FILE* f) { return writeBinary(f, back); }),
              Written([&](std::FILE* f) { return writeBinary(f, original); }));
    release(original);
    release(back);
}

// Object, texture and colour-table files, in both styles.
TEST(SceneText, RandomPartsRoundTrip) {
    for (unsigned seed = 100; seed < 140; ++seed) {
        SCOPED_TRACE(seed);
        TestAllocator alloc;
        RandomScene random(seed);
        // Even seeds use YAML and odd ones JSON, 20 of each.
        const SceneTextStyle style = seed % 2 ? SceneTextStyle::Json : SceneTextStyle::Yaml;
        // The three parts draw from one generator in turn, so changing what one draws changes the
        // data of those after it. The lambdas even out the signatures: an object is written by
        // reference, a list by its first record.
        ExpectPartRoundTrip(
            alloc, random.Object(alloc), style,
            [](const ED_OBJ* o, SceneTextStyle s, std::string* t) {
                return WriteObjectText(*o, s, t, nullptr);
            },
            ReadObjectText, [](std::FILE* f, const ED_OBJ* o) { return WriteObject(f, o); },
            [&](ED_OBJ* o) { ReleaseObject(alloc, &o, o); });
        ExpectPartRoundTrip(
            alloc, random.Layers(alloc), style,
            [](const TEX* t, SceneTextStyle s, std::string* text) {
                return WriteTextureListText(t, s, text, nullptr);
            },
            ReadTextureListText, [](std::FILE* f, const TEX* t) { return WriteTextureList(f, t); },
            [&](TEX* t) { ReleaseTextureList(alloc, &t); });
        ExpectPartRoundTrip(
            alloc, random.Stops(alloc), style,
            [](const COL* c, SceneTextStyle s, std::string* text) {
                return WriteColourListText(c, s, text, nullptr);
            },
            ReadColourListText, [](std::FILE* f, const COL* c) { return WriteColourList(f, c); },
            [&](COL* c) { ReleaseList(alloc, &c); });
        EXPECT_EQ(alloc.live(), 0);
    }
}

TEST(SceneText, JsonStyleReadsBackAsTheSameScene) {
    for (unsigned seed = 200; seed < 220; ++seed) {
        SCOPED_TRACE(seed);
        TestAllocator alloc;
        // The generator is a temporary; the records belong to alloc and outlive it.
        SCENE* scene = RandomScene(seed).Scene(alloc);
        std::string json;
        ASSERT_TRUE(WriteSceneText(*scene, SceneTextStyle::Json, &json, nullptr));
        EXPECT_EQ(json.front(), '{');
        SCENE* back = ReadBack(alloc, json);
        ASSERT_NE(back, nullptr);
        // Both sides are written as YAML, so the comparison is of the records and does not depend
        // on how JSON was laid out.
        EXPECT_EQ(SceneTextOf(back), SceneTextOf(scene));
        ReleaseScene(alloc, back);
        ReleaseScene(alloc, scene);
    }
}

// A missing key takes the default of a new record: a sphere at a point is one short line, and
// a layer without stops has the white stop at 0.5.
TEST(SceneText, MissingKeysTakeTheCreationDefaults) {
    TestAllocator alloc;
    SCENE* scene = ReadBack(alloc,
                            "objects:\n"
                            "  - {type: sphere, position: [1, 2, 3]}\n"
                            "  - {type: plane}\n"
                            "  - {type: quadric, textures: [{function: Wood}]}\n");
    ASSERT_NE(scene, nullptr);
    // The expected values come from the same function that sets up a new record, so a changed
    // default needs no change here. The stop's values further down are written out.
    SCENE defaults{};
    SetSceneDefaults(&defaults);
    EXPECT_EQ(scene->cam_pos.z, defaults.cam_pos.z);
    EXPECT_EQ(scene->aspect, defaults.aspect);
    EXPECT_EQ(scene->lights, nullptr);

    const ED_OBJ* sphere = scene->objects;
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->type, TYPE_SPHERE);
    EXPECT_EQ(sphere->pos.z, 3.0);
    EXPECT_EQ(sphere->size.x, 1.0);
    EXPECT_EQ(sphere->quadric, nullptr);
    TEX layer{};
    SetTexDefaults(&layer);
    ASSERT_NE(sphere->tex, nullptr);
    EXPECT_EQ(sphere->tex->next, nullptr);
    EXPECT_EQ(sphere->tex->ambient, layer.ambient);
    EXPECT_EQ(sphere->tex->turb_depth, layer.turb_depth);
    ASSERT_NE(sphere->tex->cols, nullptr);
    EXPECT_EQ(sphere->tex->cols->next, nullptr);
    EXPECT_EQ(sphere->tex->cols->pos, 0.5);
    EXPECT_EQ(sphere->tex->cols->g, 255.0);
    EXPECT_EQ(sphere->tex->cols->a, 0.0);

    const ED_OBJ* plane = sphere->next;
    ASSERT_NE(plane, nullptr);
    // The default size depends on the type: x is 1 for the sphere above but 0 for a plane, which
    // has its 1 in y.
    EXPECT_EQ(plane->size.x, 0.0);
    EXPECT_EQ(plane->size.y, 1.0);

    const ED_OBJ* quadric = plane->next;
    ASSERT_NE(quadric, nullptr);
    // The text gives no coefficients, yet the type alone must bring the block with its defaults.
    ASSERT_NE(quadric->quadric, nullptr);
    EXPECT_EQ(quadric->quadric->b, 1.0);
    EXPECT_EQ(quadric->quadric->k, -1.0);
    EXPECT_EQ(quadric->tex->func, FUNC_WOOD);
    // This layer is written out but leaves out its stops, unlike the sphere's, which is wholly a
    // default. Both must get the white stop.
    ASSERT_NE(quadric->tex->cols, nullptr);
    EXPECT_EQ(quadric->tex->cols->r, 255.0);
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
}

// Names and flags: the links, both distortions, numbers for unnamed codes, letters of any case.
TEST(SceneText, EnumerationsByName) {
    TestAllocator alloc;
    SCENE* scene = ReadBack(alloc,
                            "objects:\n"
                            "  - type: Sphere\n"
                            "    operands:\n"
                            "      - {type: plane, link: and-not}\n"
                            "      - {type: tube, link: and}\n"
                            "      - {type: 9, link: [and, and-not]}\n"
                            "    textures:\n"
                            "      - {function: chess 1, distortion: {kind: turbulence}}\n"
                            "      - {function: 16390, distortion: {kind: [noise, turbulence]}}\n"
                            "      - {function: DNoise, distortion: {kind: off}}\n");
    ASSERT_NE(scene, nullptr);
    const ED_OBJ* sphere = scene->objects;
    EXPECT_EQ(sphere->type, TYPE_SPHERE);
    const ED_OBJ* plane = sphere->operands;
    // The link is kept in the same word as the type code, so the two are joined with a bitwise or.
    EXPECT_EQ(plane->type, TYPE_PLANE | OP_AND_NOT);
    EXPECT_EQ(plane->next->type, TYPE_TUBE | OP_AND);
    // 9 has no name and is kept as a number; a list of two links sets both flags.
    EXPECT_EQ(plane->next->next->type, 9 | OP_AND | OP_AND_NOT);
    const TEX* layer = sphere->tex;
    EXPECT_EQ(layer->func, FUNC_CHESS1 | DIST_TURB);
    // 16390 is 16384 + 6 = 0x4006: code 6 with bit 14 set. That bit must survive beside the two
    // distortion flags.
    EXPECT_EQ(layer->next->func, 0x4006 | DIST_NOISE | DIST_TURB);
    // A distortion of kind off adds no flag, so the word is the bare function code.
    EXPECT_EQ(layer->next->next->func, FUNC_DNOISE);
    ReleaseScene(alloc, scene);
}

// The text's order is the order in memory: the hand-written scene is traced as written, and
// the binary file made from it is read back into the same order.
TEST(SceneText, ListsKeepTheTextsOrder) {
    TestAllocator alloc;
    const std::string text =
        "objects:\n"
        "  - {type: sphere, position: [1, 0, 0]}\n"
        "  - type: sphere\n"
        "    position: [2, 0, 0]\n"
        "    operands: [{type: plane, position: [3, 0, 0]}, {type: plane, position: [4, 0, 0]}]\n"
        "    textures: [{function: Chess}, {function: Wood}]\n";
    SCENE* fromText = ReadBack(alloc, text);
    SCENE* fromBinary = ReadBinary(alloc, TextToBinary(alloc, text));
    ASSERT_NE(fromText, nullptr);
    ASSERT_NE(fromBinary, nullptr);
    // The x positions 1 to 4 number the objects in the order of the text. The operands are checked
    // too, as the reversal has to reach nested lists as well as the top one.
    for (const SCENE* scene : {fromText, fromBinary}) {
        const ED_OBJ* first = scene->objects;
        EXPECT_EQ(first->pos.x, 1.0);
        EXPECT_EQ(first->next->pos.x, 2.0);
        EXPECT_EQ(first->next->operands->pos.x, 3.0);
        EXPECT_EQ(first->next->operands->next->pos.x, 4.0);
        EXPECT_EQ(first->next->tex->func, FUNC_CHESS);
        EXPECT_EQ(first->next->tex->next->func, FUNC_WOOD);
    }
    ReleaseScene(alloc, fromText);
    ReleaseScene(alloc, fromBinary);
}

// The records come from the caller's allocator only after the whole text was checked: a
// refused text never reaches it, and a failing allocator gets every record back.
TEST(SceneText, AllocatorSeesNothingOfARefusalAndEverythingBackOnFailure) {
    const std::string good =
        "objects: [{type: sphere}, {type: quadric}]\nlights: [{type: light}]\n";
    // The fault is on the last line, so all the valid records come before it.
    const std::string bad = good + "aspect: wide\n";
    TestAllocator none(0);
    SceneTextError error;
    // With a budget of 0, a reader that asked for records while parsing would report NoMemory;
    // Refused shows that the fault was found first.
    EXPECT_EQ(ReadSceneText(none, bad, &error), nullptr);
    EXPECT_EQ(error.status, SceneTextStatus::Refused);
    // One scene, three objects, a quadric block, three layers and three stops.
    for (long budget = 0; budget < 11; ++budget) {
        // The count is 1 + 3 + 1 + 3 + 3 = 11, the light included among the objects. Budgets 0 to
        // 10 thus make each of the requests fail in turn, with a different number of records to
        // give back.
        TestAllocator alloc(budget);
        EXPECT_EQ(ReadSceneText(alloc, good, &error), nullptr);
        EXPECT_EQ(error.status, SceneTextStatus::NoMemory);
        EXPECT_EQ(DescribeSceneTextError(error, "a.yaml"), "Not enough memory to read 'a.yaml'.");
        EXPECT_EQ(alloc.live(), 0);
    }
    // Exactly enough, which confirms the count of 11. The second argument is the handle expected
    // in the hmem of the records.
    TestAllocator exact(11, 0x5A5A);
    SCENE* scene = ReadSceneText(exact, good, &error);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->hmem, 0x5A5A);
    EXPECT_EQ(scene->objects->next->quadric->hmem, 0x5A5A);
    ReleaseScene(exact, scene);
    EXPECT_EQ(exact.live(), 0);
}

// The nesting limit of the text form holds in both directions, and text nested beyond what
// the YAML parser takes is refused with a sentence rather than its own message.
TEST(SceneText, NestingDeeperThanTheTextFormHoldsIsRefused) {
    auto nested = [](int levels) {
        std::string text = "object:\n";
        std::string indent = "  ";
        text += indent + "type: sphere\n";
        for (int level = 2; level <= levels; ++level) {
            text += indent + "operands:\n" + indent + "  - type: sphere\n";
            // The dash stands two columns in and the keys after it four, so the next operands key
            // must start four columns further to belong to the new object.
            indent += "    ";
        }
        return text;
    };
    TestAllocator alloc;
    SceneTextError error;
    EXPECT_EQ(MAX_TEXT_NESTING, 246);
    ED_OBJ* deepest = ReadObjectText(alloc, nested(MAX_TEXT_NESTING), &error);
    ASSERT_NE(deepest, nullptr) << error.text;
    std::string text;
    SceneFileStatus refusal = SceneFileStatus::Ok;
    // The deepest tree that can be read must also be writable, and the text written must again be
    // within the reader's limit.
    EXPECT_TRUE(WriteObjectText(*deepest, SceneTextStyle::Yaml, &text, &refusal));
    ED_OBJ* again = ReadObjectText(alloc, text, &error);
    EXPECT_NE(again, nullptr) << error.text;
    if (again != nullptr) ReleaseObject(alloc, &again, again);

    EXPECT_EQ(ReadObjectText(alloc, nested(MAX_TEXT_NESTING + 1), &error), nullptr);
    EXPECT_EQ(error.text, "objects are nested deeper than 246 levels");
    EXPECT_EQ(error.line, 2 * (MAX_TEXT_NESTING + 1));
    // Deep enough to pass the general limit of 500 levels, so the message speaks of the text's
    // nesting and gives the object limit in brackets.
    EXPECT_EQ(ReadObjectText(alloc, nested(MAX_OBJECT_NESTING), &error), nullptr);
    EXPECT_EQ(error.text,
              "the text nests deeper than 500 levels, more than the YAML reader takes (objects "
              "nest at most 246 levels)");

    // One more level in memory: the writer refuses it as the binary writer does.
    ED_OBJ* last = deepest;
    while (last->operands != nullptr) last = last->operands;
    // Built in memory, since no text can deliver a tree of 247 levels.
    AddObject(alloc, &last->operands, TYPE_SPHERE);
    // A marker that shows a refusing writer leaves the caller's string alone.
    text = "untouched";
    EXPECT_FALSE(WriteObjectText(*deepest, SceneTextStyle::Yaml, &text, &refusal));
    EXPECT_EQ(refusal, SceneFileStatus::TreeTooDeep);
    EXPECT_EQ(text, "untouched");
    ReleaseObject(alloc, &deepest, deepest);
    EXPECT_EQ(alloc.live(), 0);
}

// A list is as long as the text makes it: more entries than the readers once allowed are read,
// in their order, and a failing allocator still gets everything back.
TEST(SceneText, ListsHaveNoLimitOfTheirOwn) {
    const long STOPS = 1000001;
    std::string text = "colours:\n";
    // The longest entry, for 1000000, takes 16 characters with its line feed, and the heading 9,
    // so the text never has to grow while it is built.
    text.reserve(20 * STOPS + 16);
    // Each stop carries its index as its position, which a double holds exactly at this size.
    for (long i = 0; i < STOPS; ++i) text += "- {at: " + std::to_string(i) + "}\n";
    TestAllocator alloc;
    SceneTextError error;
    COL* first = ReadColourListText(alloc, text, &error);
    ASSERT_NE(first, nullptr) << error.text;
    long count = 0;
    bool ordered = true;
    for (const COL* col = first; col != nullptr; col = col->next, ++count) {
        // Gathered in one flag, so a wrong order gives one failure and not up to a million.
        ordered = ordered && col->pos == static_cast<double>(count);
    }
    EXPECT_EQ(count, STOPS);
    EXPECT_TRUE(ordered);
    ReleaseList(alloc, &first);
    EXPECT_EQ(alloc.live(), 0);

    // Runs out after 500000 records, halfway through the list, and those must all be given back.
    TestAllocator scarce(STOPS / 2);
    EXPECT_EQ(ReadColourListText(scarce, text, &error), nullptr);
    EXPECT_EQ(error.status, SceneTextStatus::NoMemory);
    EXPECT_EQ(scarce.live(), 0);
}

}  // namespace
