#include "fuzz/record_compare.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/scene/scene_test_support.h"

namespace {

// An object with a quadric block and one layer of one stop, all outside any list.
struct Tree {
    COL col{
        .next = nullptr, .prev = nullptr, .hmem = 0, .pos = 0.5, .r = 1, .g = 2, .b = 3, .a = 4};
    TEX tex = scene_test::DistinctTex(FUNC_WOOD, &col);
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

// Every field the comparer looks at, changed alone, is the one fault, named by its path.
TEST(RecordCompare, NamesEachFieldThatDiffers) {
    const struct {
        const char* path;
        std::function<void(Tree&)> change;
    } cases[] = {
        {"object.type", [](Tree& t) { t.object.type |= OP_AND; }},
        {"object.pos.x", [](Tree& t) { t.object.pos.x = -1; }},
        {"object.rot.y", [](Tree& t) { t.object.rot.y = -1; }},
        {"object.size.z", [](Tree& t) { t.object.size.z = -1; }},
        {"object.t_near", [](Tree& t) { t.object.t_near = -1; }},
        {"object.t_far", [](Tree& t) { t.object.t_far = -1; }},
        {"object.flags", [](Tree& t) { t.object.flags = FLAG_MARKED; }},
        {"object.quadric.a", [](Tree& t) { t.quadric.a = -1; }},
        {"object.quadric.b", [](Tree& t) { t.quadric.b = -1; }},
        {"object.quadric.c", [](Tree& t) { t.quadric.c = -1; }},
        {"object.quadric.d", [](Tree& t) { t.quadric.d = -1; }},
        {"object.quadric.e", [](Tree& t) { t.quadric.e = -1; }},
        {"object.quadric.f", [](Tree& t) { t.quadric.f = -1; }},
        {"object.quadric.g", [](Tree& t) { t.quadric.g = -1; }},
        {"object.quadric.h", [](Tree& t) { t.quadric.h = -1; }},
        {"object.quadric.j", [](Tree& t) { t.quadric.j = -1; }},
        {"object.quadric.k", [](Tree& t) { t.quadric.k = -1; }},
        {"object.tex[0].func", [](Tree& t) { t.tex.func = FUNC_CHESS; }},
        {"object.tex[0].pos.x", [](Tree& t) { t.tex.pos.x = -1; }},
        {"object.tex[0].rot.y", [](Tree& t) { t.tex.rot.y = -1; }},
        {"object.tex[0].size.z", [](Tree& t) { t.tex.size.z = -1; }},
        {"object.tex[0].ambient", [](Tree& t) { t.tex.ambient = -1; }},
        {"object.tex[0].diffuse", [](Tree& t) { t.tex.diffuse = -1; }},
        {"object.tex[0].wideness", [](Tree& t) { t.tex.wideness = -1; }},
        {"object.tex[0].phong", [](Tree& t) { t.tex.phong = -1; }},
        {"object.tex[0].ph_wide", [](Tree& t) { t.tex.ph_wide = -1; }},
        {"object.tex[0].reflection", [](Tree& t) { t.tex.reflection = -1; }},
        {"object.tex[0].refraction", [](Tree& t) { t.tex.refraction = -1; }},
        {"object.tex[0].dist_pos.x", [](Tree& t) { t.tex.dist_pos.x = -1; }},
        {"object.tex[0].dist_rot.y", [](Tree& t) { t.tex.dist_rot.y = -1; }},
        {"object.tex[0].dist_size.z", [](Tree& t) { t.tex.dist_size.z = -1; }},
        {"object.tex[0].dist_factor", [](Tree& t) { t.tex.dist_factor = -1; }},
        {"object.tex[0].turb_depth", [](Tree& t) { t.tex.turb_depth = -1; }},
        {"object.tex[0].cols[0].pos", [](Tree& t) { t.col.pos = -1; }},
        {"object.tex[0].cols[0].r", [](Tree& t) { t.col.r = -1; }},
        {"object.tex[0].cols[0].g", [](Tree& t) { t.col.g = -1; }},
        {"object.tex[0].cols[0].b", [](Tree& t) { t.col.b = -1; }},
        {"object.tex[0].cols[0].a", [](Tree& t) { t.col.a = -1; }},
    };
    const Tree read;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Tree back;
        c.change(back);
        Faults faults;
        CompareObjects(read.object, back.object, ReadBack::Binary, &faults);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].rfind(std::string(c.path) + ": ", 0), 0u) << faults[0];
    }
    Faults none;
    CompareObjects(read.object, Tree().object, ReadBack::Binary, &none);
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
    EXPECT_EQ(faults, (Faults{"cam_rot.z: 0, read back 5", "aspect: 1.3, read back 1"}));
}

}  // namespace
