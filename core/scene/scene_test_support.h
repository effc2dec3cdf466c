#pragma once

// Helpers shared by the scene tests: small scene builders and readers of little-endian fields,
// with the shared test allocator and files in memory (testing/) at hand.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "core/scene/scene_defaults.h"
#include "testing/colour_stops.h"
#include "testing/file_bytes.h"
#include "testing/test_allocator.h"

namespace scene_test {

using lumo_test::OpenBytes;
using lumo_test::TestAllocator;
using lumo_test::Written;

inline COL* AddCol(RecordAllocator& alloc, TEX* tex, double pos, double r, double g, double b,
                   double a = 0.0) {
    return lumo_test::AppendStops(alloc, &tex->cols, {{pos, r, g, b, a}});
}

inline TEX* AddTex(RecordAllocator& alloc, ED_OBJ* object, std::uint16_t func = FUNC_MONOCHROME) {
    TEX* last = object->tex;
    while (last != nullptr && last->next != nullptr) last = last->next;
    TEX* tex = CreateInList(alloc, &object->tex, last);
    SetTexDefaults(tex);
    tex->func = func;
    return tex;
}

// An object of the given type at the front of the list, with one layer holding one colour,
// and a default quadric block for code 3.
inline ED_OBJ* AddObject(RecordAllocator& alloc, ED_OBJ** head, std::uint16_t type) {
    ED_OBJ* object = CreateInList(alloc, head, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(object, type);
    if (TypeCode(type) == TYPE_QUADRIC) {
        object->quadric = NewRecord<QUADRIC>(alloc);
        SetQuadricDefaults(object->quadric);
    }
    AddCol(alloc, AddTex(alloc, object), 0.5, 255, 255, 255);
    return object;
}

// A sphere at the front of the list with `levels` - 1 objects of the given type nested below
// it, each in the list `below` of the one before; the innermost one is returned.
inline ED_OBJ* AddNested(RecordAllocator& alloc, ED_OBJ** head, int levels,
                         ED_OBJ* ED_OBJ::*below = &ED_OBJ::operands,
                         std::uint16_t type = TYPE_SPHERE | OP_AND) {
    ED_OBJ* at = AddObject(alloc, head, TYPE_SPHERE);
    for (int level = 2; level <= levels; ++level) at = AddObject(alloc, &(at->*below), type);
    return at;
}

inline SCENE* NewScene(RecordAllocator& alloc) {
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    return scene;
}

// A layer outside any list whose every double holds a value of its own: in stored order 1 to 9,
// 0.1 to 0.7, then 11 to 21.
inline TEX DistinctTex(std::uint16_t func, COL* cols) {
    return TEX{.next = nullptr,
               .prev = nullptr,
               .hmem = 0,
               .func = func,
               .cols = cols,
               .pos = {1, 2, 3},
               .rot = {4, 5, 6},
               .size = {7, 8, 9},
               .ambient = 0.1,
               .diffuse = 0.2,
               .wideness = 0.3,
               .phong = 0.4,
               .ph_wide = 0.5,
               .reflection = 0.6,
               .refraction = 0.7,
               .dist_pos = {11, 12, 13},
               .dist_rot = {14, 15, 16},
               .dist_size = {17, 18, 19},
               .dist_factor = 20,
               .turb_depth = 21};
}

// A scene that uses every part of the record tree: a top-level quadric block, several layers
// and colours, a distorted layer, linked objects, operands of operands, and two lights. The
// object list reads sphere, quadric, plane; nothing is marked.
inline SCENE* RichScene(RecordAllocator& alloc) {
    SCENE* scene = NewScene(alloc);
    scene->cam_rot = {5, -10, 0};
    scene->aspect = 1.0;
    AddObject(alloc, &scene->objects, TYPE_PLANE);
    AddObject(alloc, &scene->objects, TYPE_QUADRIC);
    ED_OBJ* sphere = AddObject(alloc, &scene->objects, TYPE_SPHERE);
    sphere->pos = {1, 2, 3};
    TEX* wood = AddTex(alloc, sphere, FUNC_WOOD | DIST_TURB);
    wood->reflection = 0.5;
    AddCol(alloc, wood, 0.0, 10, 20, 30, 40);
    AddCol(alloc, wood, 1.0, 50, 60, 70, 80);
    ED_OBJ* cut = AddObject(alloc, &sphere->operands, TYPE_QUADRIC | OP_AND_NOT);
    cut->quadric->k = -4;
    AddObject(alloc, &cut->operands, TYPE_SPHERE | OP_AND);
    AddObject(alloc, &cut->operands, TYPE_TUBE | OP_AND);
    AddObject(alloc, &sphere->linked, TYPE_TUBE);
    AddObject(alloc, &sphere->linked, TYPE_PLANE);
    AddObject(alloc, &scene->lights, TYPE_LIGHT);
    AddObject(alloc, &scene->lights, TYPE_LIGHT)->pos = {9, 9, 9};
    return scene;
}

// Releases the scenes and tells how many records the allocator still holds.
inline int LiveAfterReleasing(TestAllocator& alloc, std::initializer_list<SCENE*> scenes) {
    for (SCENE* scene : scenes) ReleaseScene(alloc, scene);
    return alloc.live();
}

inline std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}
inline std::uint32_t Long(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{Word(bytes, at)} | (std::uint32_t{Word(bytes, at + 2)} << 16);
}
inline double Double(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint64_t bits =
        std::uint64_t{Long(bytes, at)} | (std::uint64_t{Long(bytes, at + 4)} << 32);
    return std::bit_cast<double>(bits);
}

// The object points at no record below it: no linked objects, operands, quadric block or
// layers.
inline void ExpectNoChildren(const ED_OBJ& object) {
    EXPECT_EQ(object.linked, nullptr);
    EXPECT_EQ(object.operands, nullptr);
    EXPECT_EQ(object.quadric, nullptr);
    EXPECT_EQ(object.tex, nullptr);
}

// The type words of an object list in list order.
inline std::vector<std::uint16_t> Types(const ED_OBJ* first) {
    std::vector<std::uint16_t> types;
    for (; first != nullptr; first = first->next) types.push_back(first->type);
    return types;
}

}  // namespace scene_test
