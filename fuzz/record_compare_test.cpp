/*
 * Changes one field at a time in a small tree and checks that the comparison reports that field
 * alone, by its path. DoublesOf ties each path to the address of its field, so one loop can go
 * through all the doubles, and ExpectTheOneFault sets the changed tree against a fresh one. The
 * last test turns to the text form and to scenes, where some changes must go unreported and others
 * must appear in a fixed order.
 */
#include "fuzz/record_compare.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/scene/scene_test_support.h"

namespace {

// An object with a quadric block and one layer of one stop, all outside any list.
struct Tree {
    // The members point at one another, so a Tree has to be used where it was built: the pointers
    // of a copy would still lead into the first tree.
    COL col{
        .next = nullptr, .prev = nullptr, .hmem = 0, .pos = 0.5, .r = 1, .g = 2, .b = 3, .a = 4};
    TEX tex = scene_test::DistinctTex(FUNC_WOOD, &col);
    // The coefficients are 1 to 10, all different. The links stay null because the comparer
    // reports a block that is in a list.
    QUADRIC quadric{nullptr, nullptr, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ED_OBJ object{.next = nullptr,
                  .prev = nullptr,
                  .hmem = 0,
                  .linked = nullptr,
                  .operands = nullptr,
                  .quadric = &quadric,
                  .type = TYPE_QUADRIC,
                  .pos = {1, 2, 3},
                  .rot = {4, 5, 6},
                  .size = {7, 8, 9},
                  .tex = &tex,
                  .t_near = 1,
                  .t_far = 2,
                  .flags = 0};
};

// Every double of a tree, by the path the comparer names it with.
std::vector<std::pair<std::string, double*>> DoublesOf(Tree& t) {
    // The pointers lead into t, so they are good only while that tree lives.
    std::vector<std::pair<std::string, double*>> doubles = {
        {"object.t_near", &t.object.t_near},
        {"object.t_far", &t.object.t_far},
        {"object.tex[0].ambient", &t.tex.ambient},
        {"object.tex[0].diffuse", &t.tex.diffuse},
        {"object.tex[0].wideness", &t.tex.wideness},
        {"object.tex[0].phong", &t.tex.phong},
        {"object.tex[0].ph_wide", &t.tex.ph_wide},
        {"object.tex[0].reflection", &t.tex.reflection},
        {"object.tex[0].refraction", &t.tex.refraction},
        {"object.tex[0].dist_factor", &t.tex.dist_factor},
        {"object.tex[0].turb_depth", &t.tex.turb_depth},
        {"object.tex[0].cols[0].pos", &t.col.pos},
        {"object.tex[0].cols[0].r", &t.col.r},
        {"object.tex[0].cols[0].g", &t.col.g},
        {"object.tex[0].cols[0].b", &t.col.b},
        {"object.tex[0].cols[0].a", &t.col.a},
    };
    const std::pair<std::string, VECTOR*> vectors[] = {
        {"object.pos", &t.object.pos},
        {"object.rot", &t.object.rot},
        {"object.size", &t.object.size},
        {"object.tex[0].pos", &t.tex.pos},
        {"object.tex[0].rot", &t.tex.rot},
        {"object.tex[0].size", &t.tex.size},
        {"object.tex[0].dist_pos", &t.tex.dist_pos},
        {"object.tex[0].dist_rot", &t.tex.dist_rot},
        {"object.tex[0].dist_size", &t.tex.dist_size},
    };
    for (const auto& [path, v] : vectors) {
        doubles.insert(doubles.end(),
                       {{path + ".x", &v->x}, {path + ".y", &v->y}, {path + ".z", &v->z}});
    }
    double* const coefficients[] = {&t.quadric.a, &t.quadric.b, &t.quadric.c, &t.quadric.d,
                                    &t.quadric.e, &t.quadric.f, &t.quadric.g, &t.quadric.h,
                                    &t.quadric.j, &t.quadric.k};
    for (std::size_t i = 0; i < std::size(coefficients); ++i) {
        // The same letters as in the comparer, without i, so the paths match its own.
        doubles.push_back({std::string("object.quadric.") + "abcdefghjk"[i], coefficients[i]});
    }
    return doubles;
}

// The one fault of comparing a tree with one changed, naming the field changed.
void ExpectTheOneFault(const std::string& path, const Tree& back) {
    SCOPED_TRACE(path);
    Faults faults;
    // The temporary tree lives until the end of this statement, long enough for the pointers
    // inside its object.
    CompareObjects(Tree().object, back.object, ReadBack::Binary, &faults);
    // Must stop here on a wrong count, since the next line reads the first fault.
    ASSERT_EQ(faults.size(), 1u);
    // rfind from position 0 matches only at the start of the text. The colon closes the path, so a
    // longer field name with the same beginning does not pass.
    EXPECT_EQ(faults[0].rfind(path + ": ", 0), 0u) << faults[0];
}

// Every field the comparer looks at, changed alone, is the one fault, named by its path.
TEST(RecordCompare, NamesEachFieldThatDiffers) {
    Tree probe;
    const std::size_t count = DoublesOf(probe).size();
    // Each vector gives three doubles, so 16 + 9 * 3 + 10 = 53. A field dropped from DoublesOf
    // shows up here instead of going untested.
    EXPECT_EQ(count, 53u);  // 16 values, 9 vectors, 10 coefficients
    for (std::size_t i = 0; i < count; ++i) {
        // A new tree each time keeps the changes from adding up. The -1 written below must differ
        // from what the field held, or there would be no fault to find.
        Tree back;
        const auto [path, field] = DoublesOf(back)[i];
        *field = -1;
        ExpectTheOneFault(path, back);
    }
    // OP_AND is added to the type instead of replacing it, so the object stays a quadric. Another
    // kind would bring a second fault, about its block.
    const struct {
        const char* path;
        std::function<void(Tree&)> change;
    } words[] = {
        {"object.type", [](Tree& t) { t.object.type |= OP_AND; }},
        {"object.flags", [](Tree& t) { t.object.flags = FLAG_MARKED; }},
        {"object.tex[0].func", [](Tree& t) { t.tex.func = FUNC_CHESS; }},
    };
    for (const auto& w : words) {
        Tree back;
        w.change(back);
        ExpectTheOneFault(w.path, back);
    }
    Faults none;
    // The two trees have different addresses throughout and still agree, since pointers are
    // followed and not compared.
    CompareObjects(Tree().object, Tree().object, ReadBack::Binary, &none);
    EXPECT_TRUE(none.empty());
}

// Through a text the scratch roots and the mark are not compared; a scene names its camera.
TEST(RecordCompare, TextPassesOverWhatATextDoesNotHold) {
    const Tree read;
    Tree back;
    back.object.t_near = -1;
    back.object.t_far = -1;
    back.object.flags = FLAG_MARKED;
    Faults faults;
    // Through the binary form these same changes would give three faults.
    CompareObjects(read.object, back.object, ReadBack::Text, &faults);
    EXPECT_TRUE(faults.empty());

    const SCENE scene{.next = nullptr,
                      .prev = nullptr,
                      .hmem = 0,
                      .cam_pos = {0, 0, -100},
                      .cam_rot = {0, 0, 0},
                      .aspect = 1.3,
                      .objects = nullptr,
                      .lights = nullptr};
    SCENE moved = scene;
    moved.cam_rot.z = 5;
    moved.aspect = 1;
    CompareScenes(scene, moved, ReadBack::Text, &faults);
    // The list was still empty, so these are all the faults, vectors before the aspect as the
    // comparer visits them. At 17 digits 1.3 still prints as 1.3, because %g drops trailing zeros.
    EXPECT_EQ(faults, (Faults{"cam_rot.z: 0, read back 5", "aspect: 1.3, read back 1"}));
}

}  // namespace
