/*
 * Checks linking and unlinking on records that live in the fixture or on a test's stack, so the
 * lists hold plain addresses to them. The tests build a small tree with Link, set marks to choose
 * what should move, call LinkMarkedTo or UnlinkMarked, and then compare list order, operand heads
 * and type bits. The last test runs ClearMarks over the same kind of tree to pin down how deep it
 * goes.
 */
#include "win/editor/links.h"

#include <gtest/gtest.h>

#include "core/scene/record_list.h"
#include "win/editor/selection.h"

namespace {

// A scene of hand-made records: objects a, b, c at the top level (list order a, b, c), and
// for the depth cases an operand and a linked object under a.
class LinkTest : public testing::Test {
  protected:
    void SetUp() override {
        // Link with a null predecessor inserts at the head, so feeding in c, b, a yields the order
        // a, b, c.
        for (ED_OBJ* o : {&c, &b, &a}) Link(&scene.objects, static_cast<ED_OBJ*>(nullptr), o);
        for (ED_OBJ* o : {&a, &b, &c, &aOperand, &aOperandOperand, &aLinked}) o->type = TYPE_SPHERE;
    }
    std::vector<ED_OBJ*> TopLevel() const {
        std::vector<ED_OBJ*> out;
        for (ED_OBJ* o = scene.objects; o; o = o->next) out.push_back(o);
        return out;
    }
    SCENE scene = {};
    ED_OBJ a = {}, b = {}, c = {}, aOperand = {}, aOperandOperand = {}, aLinked = {};
};

TEST_F(LinkTest, MarkedObjectBecomesFirstOperandWithItsOperation) {
    for (LinkKind kind : {LinkKind::And, LinkKind::AndNot}) {
        // SetUp has already run once, and the first pass leaves b.operands leading to a local
        // record that is gone by now, so records and scene are zeroed before the lists are built
        // again.
        a = b = c = {};
        scene = {};
        SetUp();
        ED_OBJ existing = {};
        existing.type = TYPE_PLANE | OP_AND;
        Link(&b.operands, static_cast<ED_OBJ*>(nullptr), &existing);
        SetMark(&a);
        EXPECT_EQ(&a, LinkMarkedTo(&scene, &b, kind));
        EXPECT_EQ((std::vector<ED_OBJ*>{&b, &c}), TopLevel());
        EXPECT_EQ(&a, b.operands);
        EXPECT_EQ(&existing, a.next);
        EXPECT_FALSE(IsMarked(&a));
        EXPECT_EQ(TYPE_SPHERE | (kind == LinkKind::And ? OP_AND : OP_AND_NOT), a.type);
    }
}

TEST_F(LinkTest, OnlyTheFirstMarkedTopLevelObjectIsA) {
    SetMark(&b);
    // The search meets b before c, so c must stay at the top level although it is marked too.
    SetMark(&c);
    EXPECT_EQ(&b, LinkMarkedTo(&scene, &a, LinkKind::AndNot));
    EXPECT_EQ((std::vector<ED_OBJ*>{&a, &c}), TopLevel());
}

TEST_F(LinkTest, NothingMovesWithoutAMarkOrOntoItselfOrItsOwnChildren) {
    Link(&a.operands, static_cast<ED_OBJ*>(nullptr), &aOperand);
    Link(&aOperand.operands, static_cast<ED_OBJ*>(nullptr), &aOperandOperand);
    Link(&a.linked, static_cast<ED_OBJ*>(nullptr), &aLinked);
    EXPECT_EQ(nullptr, LinkMarkedTo(&scene, &b, LinkKind::And));  // nothing marked
    SetMark(&a);
    // Each target belongs to a's own tree, so moving a under it would close a ring that
    // scene.objects no longer reaches.
    for (ED_OBJ* target : {&a, &aOperand, &aOperandOperand, &aLinked}) {
        EXPECT_EQ(nullptr, LinkMarkedTo(&scene, target, LinkKind::AndNot));
        EXPECT_EQ((std::vector<ED_OBJ*>{&a, &b, &c}), TopLevel());
        EXPECT_EQ(TYPE_SPHERE, a.type);
    }
    EXPECT_EQ(&aOperand, a.operands);
    EXPECT_EQ(&aOperandOperand, aOperand.operands);
}

TEST_F(LinkTest, UnlinkTakesAMarkedOperandBackToTheTop) {
    SetMark(&a);
    ASSERT_EQ(&a, LinkMarkedTo(&scene, &c, LinkKind::AndNot));
    // The successful link cleared a's mark, so a has to be marked again below before UnlinkMarked
    // can find it.
    EXPECT_EQ(nullptr, UnlinkMarked(&scene));  // no operand marked
    EXPECT_EQ(&a, c.operands);
    EXPECT_EQ(&c, OperandParent(&scene, &a));
    SetMark(&a);
    EXPECT_EQ(&a, UnlinkMarked(&scene));
    EXPECT_EQ((std::vector<ED_OBJ*>{&a, &b, &c}), TopLevel());
    EXPECT_EQ(nullptr, c.operands);
    EXPECT_EQ(TYPE_SPHERE, a.type);
    EXPECT_EQ(nullptr, OperandParent(&scene, &a));
}

TEST_F(LinkTest, UnlinkReachesOperandsOfOperandsAndOfLights) {
    ED_OBJ light = {};
    light.type = TYPE_LIGHT;
    Link(&scene.lights, static_cast<ED_OBJ*>(nullptr), &light);
    aOperand.type = TYPE_SPHERE | OP_AND;
    Link(&light.operands, static_cast<ED_OBJ*>(nullptr), &aOperand);
    SetMark(&aOperand);
    EXPECT_EQ(&aOperand, UnlinkMarked(&scene));
    EXPECT_EQ(nullptr, light.operands);
    EXPECT_EQ(&aOperand, scene.objects);
    EXPECT_EQ(TYPE_SPHERE, aOperand.type);
}

TEST_F(LinkTest, ClearMarksVisitsTheFirstLevelOnly) {
    ED_OBJ light = {};
    Link(&scene.lights, static_cast<ED_OBJ*>(nullptr), &light);
    Link(&a.operands, static_cast<ED_OBJ*>(nullptr), &aOperand);
    Link(&aOperand.operands, static_cast<ED_OBJ*>(nullptr), &aOperandOperand);
    Link(&a.linked, static_cast<ED_OBJ*>(nullptr), &aLinked);
    for (ED_OBJ* o : {&a, &c, &aOperand, &aOperandOperand, &aLinked, &light}) SetMark(o);
    ClearMarks(&scene);
    for (ED_OBJ* o : {&a, &c, &aOperand, &aLinked, &light}) EXPECT_FALSE(IsMarked(o));
    // This record hangs two operand lists below the top level, one deeper than ClearMarks walks,
    // so its mark must survive.
    EXPECT_TRUE(IsMarked(&aOperandOperand));
    ClearMarks(nullptr);  // no scene attached: nothing to do, nothing read
}

}  // namespace
