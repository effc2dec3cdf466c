/*
 * Calls the routines that make objects, texture layers and colour stops, and checks the records,
 * their list links and the messages on failure. The tests before the last two pass an allocator of
 * their own: HeapAllocator, whose live() must be back at 0 once everything is released, or
 * TestAllocator, which grants a set number of requests and refuses the rest. The last two use the
 * workbench allocator, which shows a message of its own before the routine's. A record has to go
 * back to the allocator it came from, or these counts mean nothing.
 */
#include "win/new_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/scene/scene_defaults.h"
#include "testing/colour_stops.h"
#include "testing/test_allocator.h"
#include "testing/workbench/workbench_fixture.h"
#include "win/record_alloc.h"
#include "win/win_test_support.h"

namespace {

// The channels as a stop holds them. a counts transparency, so opaque white is (255, 255, 255, 0).
struct Colour {
    double r, g, b, a;
};

// Builds a table from (pos, colour) pairs in the given list order.
COL* MakeTable(RecordAllocator& alloc, const std::vector<std::pair<double, Colour>>& stops) {
    // Stops are appended as given and not sorted. The caller owns the table and must release it to
    // the same allocator.
    COL* head = nullptr;
    for (const auto& [pos, c] : stops)
        lumo_test::AppendStops(alloc, &head, {{pos, c.r, c.g, c.b, c.a}});
    return head;
}

std::vector<double> Positions(const COL* head) {
    std::vector<double> positions;
    const COL* prev = nullptr;
    // Checks each back link on the way, so a stop that is linked forwards only is noticed wherever
    // positions are compared. prev is moved before c, because it must name the stop just left.
    for (const COL* c = head; c; prev = c, c = c->next) {
        EXPECT_EQ(c->prev, prev) << "broken back link at " << c->pos;
        positions.push_back(c->pos);
    }
    return positions;
}

// newIndex counts from 0 in the list as it is after the insertion.
struct InsertCase {
    const char* name;
    std::vector<std::pair<double, Colour>> table;
    double p;
    std::vector<double> positionsAfter;
    int newIndex;
    Colour expected;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

const Colour SOME = {10, 20, 30, 40};

const InsertCase INSERT_CASES[] = {
    {"EmptyTableGivesOpaqueWhite", {}, 0.5, {0.5}, 0, {255, 255, 255, 0}},
    {"BeforeOnlyStopTakesItsColour", {{0.5, SOME}}, 0.1, {0.1, 0.5}, 0, SOME},
    {"AfterOnlyStopTakesItsColour", {{0.5, SOME}}, 0.9, {0.5, 0.9}, 1, SOME},
    {"BetweenTwoStopsTakesTheShownColour",
     {{0.0, {0, 0, 0, 0}}, {1.0, {200, 100, 0, 0}}},
     0.5,
     {0.0, 0.5, 1.0},
     1,
     {100, 50, 0, 0}},
    {"BetweenInterpolatesTransparencyToo",
     {{0.0, {0, 0, 0, 0}}, {1.0, {0, 0, 0, 200}}},
     0.25,
     {0.0, 0.25, 1.0},
     1,
     {0, 0, 0, 50}},
    {"EqualPositionGoesInFrontOfTheEqualStop",
     {{0.2, {0, 0, 0, 0}}, {0.5, SOME}, {0.8, {0, 0, 0, 0}}},
     0.5,
     {0.2, 0.5, 0.5, 0.8},
     1,
     SOME},
};

class InsertStopTest : public HarnessTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertStopTest, PlacesAndColoursTheNewStop) {
    const InsertCase& c = GetParam();
    HeapAllocator heap;
    COL* head = MakeTable(heap, c.table);

    COL* stop = InsertStop(&head, c.p, heap);

    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(Positions(head), c.positionsAfter);
    const COL* at = head;
    for (int i = 0; i < c.newIndex; ++i) at = at->next;
    // With 0.5 twice in the list the positions look the same in either order; only the pointer
    // shows that the new stop is the front one.
    EXPECT_EQ(at, stop);
    EXPECT_EQ(stop->pos, c.p);
    // Interpolated values may differ in the last bits, so the colour checks allow for rounding.
    // The position is stored as passed and can be compared exactly.
    EXPECT_DOUBLE_EQ(stop->r, c.expected.r);
    EXPECT_DOUBLE_EQ(stop->g, c.expected.g);
    EXPECT_DOUBLE_EQ(stop->b, c.expected.b);
    EXPECT_DOUBLE_EQ(stop->a, c.expected.a);
    EXPECT_TRUE(harness::ShownDialogs().empty());
    ReleaseList(heap, &head);
    EXPECT_EQ(heap.live(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertStopTest, ::testing::ValuesIn(INSERT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class NewRecordsTest : public HarnessTest {};

TEST_F(NewRecordsTest, InsertStopWithoutMemoryLeavesTheTableAndSaysSo) {
    HeapAllocator heap;
    COL* head = MakeTable(heap, {{0.0, {0, 0, 0, 0}}, {1.0, {200, 100, 0, 0}}});
    // The table comes from one allocator and the insertion uses another that refuses at once, so
    // the failure hits the new stop and the table can still be released normally.
    lumo_test::TestAllocator empty(0);
    harness::AnswerMessageBox(IDOK);

    EXPECT_EQ(InsertStop(&head, 0.5, empty), nullptr);

    EXPECT_EQ(Positions(head), (std::vector<double>{0.0, 1.0}));
    harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, "No memory for new color !");
    ExpectErrorBox(box, MB_TASKMODAL);
    ReleaseList(heap, &head);
}

TEST_F(NewRecordsTest, NewObjectsGoToTheHeadInReverseOrderOfCreation) {
    HeapAllocator heap;
    ED_OBJ* objects = nullptr;
    ED_OBJ* first = NewObject(&objects, TYPE_SPHERE, heap);
    ED_OBJ* second = NewObject(&objects, TYPE_SPHERE, heap);
    ED_OBJ* third = NewObject(&objects, TYPE_SPHERE, heap);

    // A wrong link stops the test here, because the following lines go through these pointers.
    ASSERT_EQ(objects, third);
    ASSERT_EQ(third->next, second);
    ASSERT_EQ(second->next, first);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(first->prev, second);
    EXPECT_EQ(second->prev, third);
    EXPECT_EQ(third->prev, nullptr);
    while (objects) ReleaseObject(heap, &objects, objects);
    EXPECT_EQ(heap.live(), 0);
}

struct ObjectCase {
    std::uint16_t type;
    // For a plane this holds the normal, (0, 1, 0) by default.
    VECTOR size;
    bool hasQuadric;
};

void PrintTo(const ObjectCase& c, std::ostream* out) { *out << "type " << c.type; }

std::string ObjectCaseName(const ::testing::TestParamInfo<ObjectCase>& info) {
    const char* names[] = {"Sphere", "Plane", "Quadric", "Tube", "Light"};
    // Type codes start at 1, so TYPE_QUADRIC, which is 3, takes names[2].
    return names[info.param.type - 1];
}

class NewObjectTest : public HarnessTest, public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(NewObjectTest, HasItsDefaultsOneLayerAndOneWhiteStop) {
    const ObjectCase& c = GetParam();
    HeapAllocator heap;
    ED_OBJ* objects = nullptr;
    ED_OBJ* object = NewObject(&objects, c.type, heap);

    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, c.type);
    EXPECT_EQ(object->size.x, c.size.x);
    EXPECT_EQ(object->size.y, c.size.y);
    EXPECT_EQ(object->size.z, c.size.z);
    EXPECT_EQ(object->pos.x, 0.0);
    EXPECT_EQ(object->rot.z, 0.0);
    EXPECT_EQ(object->flags, 0);
    EXPECT_EQ(object->linked, nullptr);
    EXPECT_EQ(object->operands, nullptr);

    const TEX* layer = object->tex;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->next, nullptr);
    const TEX defaults = DefaultTexture();
    EXPECT_EQ(layer->func, FUNC_MONOCHROME);
    EXPECT_EQ(layer->ambient, defaults.ambient);
    EXPECT_EQ(layer->turb_depth, 20.0);
    const COL* stop = layer->cols;
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->next, nullptr);
    EXPECT_EQ(stop->pos, 0.5);
    EXPECT_EQ(stop->r, 255.0);
    EXPECT_EQ(stop->g, 255.0);
    EXPECT_EQ(stop->b, 255.0);
    EXPECT_EQ(stop->a, 0.0);

    if (c.hasQuadric) {
        const QUADRIC* q = object->quadric;
        ASSERT_NE(q, nullptr);
        const double got[] = {q->a, q->b, q->c, q->d, q->e, q->f, q->g, q->h, q->j, q->k};
        const double want[] = {0, 1, 1, 0, 0, 0, 0, 0, 0, -1};
        // Compared by index, so a failure tells which of the ten coefficients differs.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], want[i]) << "coefficient " << i;
    } else {
        // NewObject makes the block for TYPE_QUADRIC alone; for the other types the pointer must
        // stay null.
        EXPECT_EQ(object->quadric, nullptr);
    }
    ReleaseObject(heap, &objects, object);
    EXPECT_EQ(heap.live(), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, NewObjectTest,
                         ::testing::Values(ObjectCase{TYPE_SPHERE, {1, 1, 1}, false},
                                           ObjectCase{TYPE_PLANE, {0, 1, 0}, false},
                                           ObjectCase{TYPE_QUADRIC, {1, 1, 1}, true},
                                           ObjectCase{TYPE_TUBE, {1, 1, 1}, false},
                                           ObjectCase{TYPE_LIGHT, {1, 1, 1}, false}),
                         ObjectCaseName);

// The n-th allocation of a new quadric fails: object, layer, stop, coefficient block.
struct FailureCase {
    // The number of requests granted inside NewObject. With 2, the object and its layer are made
    // and the stop is refused, so the stop's message is expected and both earlier blocks must go
    // again.
    int allowed;
    const char* message;  // the routine's own message; the coefficient block has none
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.allowed << " allocations allowed";
}

class NewObjectFailureTest : public HarnessTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NewObjectFailureTest, LeavesNothingHalfMadeInTheList) {
    const FailureCase& c = GetParam();
    lumo_test::TestAllocator alloc(c.allowed + 1);  // one more for the object already there
    ED_OBJ* objects = nullptr;
    ED_OBJ* existing = CreateInList(alloc, &objects, static_cast<ED_OBJ*>(nullptr));
    ASSERT_NE(existing, nullptr);
    // When the coefficient block is refused no box appears, so no answer may be left waiting.
    if (c.message[0]) harness::AnswerMessageBox(IDOK);

    EXPECT_EQ(NewObject(&objects, TYPE_QUADRIC, alloc), nullptr);

    EXPECT_EQ(objects, existing);
    EXPECT_EQ(existing->next, nullptr);
    EXPECT_EQ(existing->prev, nullptr);
    // The one live block is the object that was there before; whatever NewObject had made was
    // released.
    EXPECT_EQ(alloc.live(), 1);
    EXPECT_EQ(ShownMessageTexts(), c.message);
    ReleaseObject(alloc, &objects, existing);
}

INSTANTIATE_TEST_SUITE_P(Steps, NewObjectFailureTest,
                         ::testing::Values(FailureCase{0, "No memory for new object !"},
                                           FailureCase{1, "No memory for new texture !"},
                                           FailureCase{2, "No memory for new color !"},
                                           FailureCase{3, ""}),
                         [](const auto& info) {
                             return "AllocationsAllowed" + std::to_string(info.param.allowed);
                         });

TEST_F(NewRecordsTest, NewTextureCopiesTheValueButKeepsItsLinks) {
    HeapAllocator heap;
    TEX* layers = nullptr;
    TEX* older = NewTexture(&layers, DefaultTexture(), heap);
    TEX value = DefaultTexture();
    value.func = FUNC_WOOD | DIST_TURB;
    value.pos = {1, 2, 3};
    value.reflection = 0.75;
    value.dist_size = {4, 5, 6};
    value.turb_depth = 7;
    // An address that must not be followed. The new layer takes its links from the list and not
    // from the value, and its hmem stays 0 with this allocator, so 99 must not show up either.
    value.next = value.prev = reinterpret_cast<TEX*>(0x1234);
    value.hmem = 99;

    TEX* layer = NewTexture(&layers, value, heap);

    ASSERT_EQ(layers, layer);
    EXPECT_EQ(layer->next, older);
    EXPECT_EQ(layer->prev, nullptr);
    EXPECT_EQ(layer->hmem, 0);
    EXPECT_EQ(layer->func, FUNC_WOOD | DIST_TURB);
    EXPECT_EQ(layer->pos.z, 3.0);
    EXPECT_EQ(layer->reflection, 0.75);
    EXPECT_EQ(layer->dist_size.y, 5.0);
    EXPECT_EQ(layer->turb_depth, 7.0);
    ReleaseTextureList(heap, &layers);
    EXPECT_EQ(heap.live(), 0);
}

TEST_F(NewRecordsTest, NewTextureWithoutMemorySaysSo) {
    lumo_test::TestAllocator empty(0);
    TEX* layers = nullptr;
    harness::AnswerMessageBox(IDOK);

    EXPECT_EQ(NewTexture(&layers, DefaultTexture(), empty), nullptr);

    EXPECT_EQ(layers, nullptr);
    harness::ShownDialog box = OnlyMessageBox();
    EXPECT_EQ(box.text, "No memory for new texture !");
    ExpectErrorBox(box);
}

// With the workbench allocator a failure is reported twice: by the allocator (system-modal),
// then by the routine; only the colour's own message is task-modal.
TEST_F(NewRecordsTest, EachFailureIsReportedByTheAllocatorAndThenByTheRoutine) {
    ED_OBJ* objects = nullptr;
    TEX* layers = nullptr;
    COL* table = nullptr;
    const struct {
        const char* name;
        std::function<bool()> make;  // true when the routine returned a record
        std::size_t size;
        const char* message;
        UINT modality;
    } cases[] = {
        {"object", [&] { return NewObject(&objects, TYPE_SPHERE) != nullptr; }, sizeof(ED_OBJ),
         "No memory for new object !", MB_SYSTEMMODAL},
        {"texture", [&] { return NewTexture(&layers, DefaultTexture()) != nullptr; }, sizeof(TEX),
         "No memory for new texture !", MB_SYSTEMMODAL},
        {"colour", [&] { return InsertStop(&table, 0.5) != nullptr; }, sizeof(COL),
         "No memory for new color !", MB_TASKMODAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::ClearShownDialogs();
        harness::LimitGlobalAllocs(0);
        // Each failure shows two boxes, so two answers are needed.
        harness::AnswerMessageBox(IDOK);
        harness::AnswerMessageBox(IDOK);

        // The first block each routine asks for is the record itself, so with no allocation
        // granted the allocator's message gives the size of that record.
        EXPECT_FALSE(c.make());
        harness::LimitGlobalAllocs(-1);

        const std::vector<harness::ShownDialog>& shown = harness::ShownDialogs();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, "Could not allocate " + std::to_string(c.size) + " bytes !");
        ExpectErrorBox(shown[0]);
        EXPECT_EQ(shown[1].text, c.message);
        ExpectErrorBox(shown[1], c.modality);
    }
    EXPECT_EQ(objects, nullptr);
    EXPECT_EQ(layers, nullptr);
    EXPECT_EQ(table, nullptr);
}

TEST_F(NewRecordsTest, WorkbenchRecordsAreZeroFilledBlocksNamedByHmem) {
    RecordAllocator& alloc = RecordAlloc();
    auto* col = static_cast<COL*>(alloc.Allocate(sizeof(COL)));
    ASSERT_NE(col, nullptr);
    EXPECT_NE(col->hmem, 0);
    // The handle must lead back to the record, so locking it gives the address already in use. The
    // extra lock is undone at once to keep the lock count as it was.
    EXPECT_EQ(GlobalLock(col->hmem), static_cast<void*>(col));
    GlobalUnlock(col->hmem);
    // Windows may round a block up, so its size is at least that of the record.
    EXPECT_GE(GlobalSize(col->hmem), sizeof(COL));
    EXPECT_EQ(col->pos, 0.0);
    EXPECT_EQ(col->a, 0.0);
    EXPECT_EQ(col->next, nullptr);
    // Copied first, because the record can no longer be read after Release. A size of 0 then shows
    // that the handle names no block any more.
    const HGLOBAL hmem = col->hmem;
    alloc.Release(reinterpret_cast<RECORD*>(col));
    EXPECT_EQ(GlobalSize(hmem), 0u);
}

}  // namespace
