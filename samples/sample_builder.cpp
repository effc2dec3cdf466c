/*
 * Builds scene records in memory through one shared allocator, alloc_. The shape helpers, And,
 * AndNot and Light all go through Add, which creates the object in the caller's list, sets
 * defaults and then position and size, and gives it a first texture layer. Colours can then
 * replace that layer's stops, as Light does at once.
 */
#include "samples/sample_builder.h"

#include <cstdio>
#include <cstdlib>

#include "core/scene/scene_defaults.h"

// Ends the process on a null record, so callers use the result without testing it.
template <class T>
T* SampleBuilder::Checked(T* record) {
    if (record == nullptr) {
        std::fprintf(stderr, "Out of memory while building the sample scenes.\n");
        std::exit(1);
    }
    return record;
}

SCENE* SampleBuilder::NewScene(VECTOR camPos, VECTOR camRot, double aspect) {
    SCENE* scene = Checked(NewRecord<SCENE>(alloc_));
    scene->next = nullptr;
    scene->prev = nullptr;
    SetSceneDefaults(scene);
    scene->cam_pos = camPos;
    scene->cam_rot = camRot;
    scene->aspect = aspect;
    return scene;
}

ED_OBJ* SampleBuilder::Add(ED_OBJ** list, std::uint16_t type, VECTOR pos, VECTOR size) {
    ED_OBJ* object = Checked(CreateInList(alloc_, list, static_cast<ED_OBJ*>(nullptr)));
    SetObjectDefaults(object, type);
    object->pos = pos;
    object->size = size;
    // The type may also carry OP_AND or OP_AND_NOT bits, so a plain comparison would miss quadric
    // operands and leave them without a coefficient record.
    if (TypeCode(type) == TYPE_QUADRIC) {
        object->quadric = Checked(NewRecord<QUADRIC>(alloc_));
        object->quadric->next = nullptr;
        object->quadric->prev = nullptr;
        SetQuadricDefaults(object->quadric);
    }
    AddLayer(object);
    return object;
}

ED_OBJ* SampleBuilder::Sphere(ED_OBJ** list, VECTOR centre, double radius) {
    return Add(list, TYPE_SPHERE, centre, {radius, radius, radius});
}

ED_OBJ* SampleBuilder::Plane(ED_OBJ** list, VECTOR point, VECTOR normal) {
    return Add(list, TYPE_PLANE, point, normal);
}

ED_OBJ* SampleBuilder::Tube(ED_OBJ** list, VECTOR axisPoint, double ry, double rz) {
    return Add(list, TYPE_TUBE, axisPoint, {1.0, ry, rz});
}

ED_OBJ* SampleBuilder::Quadric(ED_OBJ** list, VECTOR origin, const QUADRIC& coefficients) {
    ED_OBJ* object = Add(list, TYPE_QUADRIC, origin, {1.0, 1.0, 1.0});
    // The quadric record exists by now because Add allocates one for TYPE_QUADRIC.
    AssignValue(object->quadric, coefficients);
    return object;
}

ED_OBJ* SampleBuilder::And(ED_OBJ* parent, std::uint16_t type, VECTOR pos, VECTOR size) {
    return Add(&parent->operands, type | OP_AND, pos, size);
}

ED_OBJ* SampleBuilder::AndNot(ED_OBJ* parent, std::uint16_t type, VECTOR pos, VECTOR size) {
    return Add(&parent->operands, type | OP_AND_NOT, pos, size);
}

ED_OBJ* SampleBuilder::Light(SCENE* scene, VECTOR pos, VECTOR colour) {
    ED_OBJ* light = Add(&scene->lights, TYPE_LIGHT, pos, {1.0, 1.0, 1.0});
    // A colour of {1, 0.5, 0} becomes a single stop at 0.5 with r=1, g=0.5, b=0, replacing the
    // white one from AddLayer.
    Colours(light->tex, {{0.5, colour.x, colour.y, colour.z}});
    return light;
}

void SampleBuilder::Colours(TEX* tex, std::initializer_list<Stop> stops) {
    // Existing stops go first, so an empty list leaves the layer without any.
    ReleaseList(alloc_, &tex->cols);
    COL* last = nullptr;
    for (const Stop& stop : stops) {
        COL* col = Checked(CreateInList(alloc_, &tex->cols, last));
        col->pos = stop.pos;
        col->r = stop.r;
        col->g = stop.g;
        col->b = stop.b;
        col->a = stop.a;
        last = col;
    }
}

TEX* SampleBuilder::AddLayer(ED_OBJ* object) {
    // Walks to the final layer; last stays null when the object has none yet, as when Add calls
    // this.
    TEX* last = object->tex;
    while (last != nullptr && last->next != nullptr) last = last->next;
    TEX* tex = Checked(CreateInList(alloc_, &object->tex, last));
    SetTexDefaults(tex);
    COL* white = Checked(CreateInList(alloc_, &tex->cols, static_cast<COL*>(nullptr)));
    SetColDefaults(white, 0.5);
    return tex;
}

QUADRIC Coefficients(double a, double b, double c, double d, double e, double f, double g, double h,
                     double j, double k) {
    // Value-initialised so that members other than the ten coefficients, such as the links, are
    // not left indeterminate.
    QUADRIC q{};
    q.a = a;
    q.b = b;
    q.c = c;
    q.d = d;
    q.e = e;
    q.f = f;
    q.g = g;
    q.h = h;
    q.j = j;
    q.k = k;
    return q;
}
