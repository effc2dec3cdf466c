#pragma once

// What the engine tests share: small scenes, built through the scene API (heap allocator,
// record lists, creation defaults) and released with the scene, and an exact check of a vector.

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "core/scene/scene_defaults.h"
#include "testing/colour_stops.h"

// The vector is the expected one, component by component, to the bit.
inline void ExpectVector(VECTOR actual, VECTOR expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

using lumo_test::Stop;

class TestScene {
  public:
    TestScene() {
        scene = NewRecord<SCENE>(alloc);
        SetSceneDefaults(scene);
    }
    ~TestScene() { ReleaseScene(alloc, scene); }
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    // An object appended to the object list, with one default layer and one white stop
    // (as the workbench creates it) unless bare is asked for.
    ED_OBJ* Add(std::uint16_t type, VECTOR pos, VECTOR size, bool bare = false) {
        return Append(&scene->objects, type, pos, size, bare);
    }
    // The same, after the given object of the scene's list (null: at its head), for a caller
    // that adds many objects and knows the last one.
    ED_OBJ* AddAfter(ED_OBJ* after, std::uint16_t type, VECTOR pos, VECTOR size) {
        return Insert(&scene->objects, after, type, pos, size, false);
    }
    // An operand of parent; type carries OP_AND or OP_AND_NOT.
    ED_OBJ* AddOperand(ED_OBJ* parent, std::uint16_t type, VECTOR pos, VECTOR size) {
        return Append(&parent->operands, type, pos, size, false);
    }
    // A child in parent's linked list.
    ED_OBJ* AddLinked(ED_OBJ* parent, std::uint16_t type, VECTOR pos, VECTOR size) {
        return Append(&parent->linked, type, pos, size, false);
    }
    // A light with the given colour as its only stop.
    ED_OBJ* AddLight(VECTOR pos, double r, double g, double b) {
        ED_OBJ* light = Append(&scene->lights, TYPE_LIGHT, pos, VECTOR{1, 1, 1}, true);
        SetStops(AddLayer(light), {{0.5, r, g, b, 0}});
        return light;
    }
    QUADRIC* AddQuadric(ED_OBJ* object, std::initializer_list<double> coefficients) {
        if (object->quadric != nullptr) {
            ReleaseRecord(alloc, object->quadric);
        }
        QUADRIC* q = NewRecord<QUADRIC>(alloc);
        double* fields[] = {&q->a, &q->b, &q->c, &q->d, &q->e, &q->f, &q->g, &q->h, &q->j, &q->k};
        int i = 0;
        for (double c : coefficients) {
            *fields[i++] = c;
        }
        object->quadric = q;
        return q;
    }
    // A default layer appended to the object's texture list, without stops.
    TEX* AddLayer(ED_OBJ* object) {
        TEX* tex = CreateInList(alloc, &object->tex, Last(object->tex));
        SetTexDefaults(tex);
        return tex;
    }
    // Replaces the layer's colour table by the stops, in the order given.
    void SetStops(TEX* tex, std::initializer_list<Stop> stops) {
        ReleaseList(alloc, &tex->cols);
        lumo_test::AppendStops(alloc, &tex->cols, stops);
    }

    HeapAllocator alloc;
    SCENE* scene = nullptr;

  private:
    template <class T>
    static T* Last(T* head) {
        while (head != nullptr && head->next != nullptr) head = head->next;
        return head;
    }
    ED_OBJ* Append(ED_OBJ** head, std::uint16_t type, VECTOR pos, VECTOR size, bool bare) {
        return Insert(head, Last(*head), type, pos, size, bare);
    }
    ED_OBJ* Insert(ED_OBJ** head, ED_OBJ* after, std::uint16_t type, VECTOR pos, VECTOR size,
                   bool bare) {
        ED_OBJ* o = CreateInList(alloc, head, after);
        SetObjectDefaults(o, type);
        o->pos = pos;
        o->size = size;
        if (!bare) {
            TEX* tex = AddLayer(o);
            COL* col = CreateInList(alloc, &tex->cols, static_cast<COL*>(nullptr));
            SetColDefaults(col, 0.5);
        }
        return o;
    }
};
