/*
 * Builds a scene from one seeded stream of numbers: RandomScene makes the header, fills in the
 * objects by the chosen mix, then adds two lights. Every helper draws from the same Numbers, so
 * the order and count of draws are part of the result; one draw more or less shifts all that
 * follow. A failed allocation travels up as null or false, and RandomScene alone cleans up.
 */
#include "testing/random_scene.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "core/scene/scene_defaults.h"

namespace {

class Numbers {
  public:
    explicit Numbers(unsigned seed) : engine_(seed) {}
    // Uniform in [lo, hi).
    double Between(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }
    // Uniform in 0 .. n - 1.
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    VECTOR Point(double half) {
        // x and y are drawn in statements of their own and z last, which fixes the order of the
        // draws. For a half of 100, z lies from -40 up to 100.
        const double x = Between(-half, half);
        const double y = Between(-half, half);
        return {x, y, Between(-0.4 * half, half)};
    }
    VECTOR Angles() {
        const double x = Between(-180, 180);
        const double y = Between(-180, 180);
        return {x, y, Between(-180, 180)};
    }

  private:
    std::mt19937 engine_;
};

// An object of the given type at the head of *head with one layer holding one stop, as the
// workbench makes it; null when the allocator failed (the list keeps what it made).
ED_OBJ* AddObject(RecordAllocator& alloc, ED_OBJ** head, std::uint16_t type, Numbers& n) {
    ED_OBJ* o = CreateInList(alloc, head, static_cast<ED_OBJ*>(nullptr));
    // On failure nothing is freed here: each record is already linked into its parent, where
    // ReleaseScene finds it.
    if (!o) return nullptr;
    SetObjectDefaults(o, type);
    TEX* tex = CreateInList(alloc, &o->tex, static_cast<TEX*>(nullptr));
    if (!tex) return nullptr;
    SetTexDefaults(tex);
    tex->func = static_cast<std::uint16_t>(n.Below(6));
    if (n.Below(8) == 0) tex->reflection = 0.3;
    COL* col = CreateInList(alloc, &tex->cols, static_cast<COL*>(nullptr));
    if (!col) return nullptr;
    SetColDefaults(col, 0.5);
    col->r = n.Between(40, 255);
    col->g = n.Between(40, 255);
    col->b = n.Between(40, 255);
    if (type == TYPE_QUADRIC) {
        QUADRIC* q = CreateInList(alloc, &o->quadric, static_cast<QUADRIC*>(nullptr));
        if (!q) return nullptr;
        SetQuadricDefaults(q);
        q->a = n.Between(-0.5, 0.5);
        // k falls between -30 and -1, so it is always negative.
        q->k = -n.Between(1, 30);
    }
    return o;
}

bool AddSpheres(RecordAllocator& alloc, SCENE* scene, int objects, Numbers& n) {
    // No objects is a success: the scene then has just its lights.
    if (objects <= 0) return true;
    // The floor counts as one of the objects, so the loop below starts at 1. Later spheres go in
    // at the head, which leaves the floor last in the list.
    ED_OBJ* floor = AddObject(alloc, &scene->objects, TYPE_PLANE, n);
    if (!floor) return false;
    floor->pos = {0, -100, 0};
    // Spheres fill the grid box about as densely at every count.
    const double cell = 200.0 / std::cbrt(static_cast<double>(objects));
    for (int i = 1; i < objects; ++i) {
        ED_OBJ* s = AddObject(alloc, &scene->objects, TYPE_SPHERE, n);
        if (!s) return false;
        s->pos = n.Point(100);
        const double r = cell * n.Between(0.2, 0.5);
        s->size = {r, r, r};
    }
    return true;
}

// An object of a random kind, rotation and size.
ED_OBJ* AddAnyKind(RecordAllocator& alloc, ED_OBJ** head, Numbers& n) {
    // Repeated entries are weights: of eight equal chances, spheres have four, tubes two, planes
    // and quadrics one each.
    constexpr std::uint16_t KINDS[] = {TYPE_SPHERE, TYPE_SPHERE, TYPE_SPHERE, TYPE_SPHERE,
                                       TYPE_PLANE,  TYPE_TUBE,   TYPE_TUBE,   TYPE_QUADRIC};
    const std::uint16_t type = KINDS[n.Below(8)];
    ED_OBJ* o = AddObject(alloc, head, type, n);
    if (!o) return nullptr;
    o->pos = n.Point(120);
    o->rot = n.Angles();
    // A plane keeps its default size and uses up no draws for it.
    if (type != TYPE_PLANE) {
        const double x = n.Between(2, 40);
        const double y = n.Between(2, 40);
        o->size = {x, y, n.Between(2, 40)};
    }
    return o;
}

bool AddAllKinds(RecordAllocator& alloc, SCENE* scene, int objects, Numbers& n) {
    for (int i = 0; i < objects; ++i) {
        ED_OBJ* o = AddAnyKind(alloc, &scene->objects, n);
        if (!o) return false;
        if (n.Below(10) == 0) o->flags = FLAG_MARKED;
        // Three objects in four get no operands; the rest get one or two, as the second draw is 0
        // or 1.
        const int operands = n.Below(4) == 0 ? 1 + n.Below(2) : 0;
        for (int k = 0; k < operands; ++k) {
            ED_OBJ* x = AddAnyKind(alloc, &o->operands, n);
            if (!x) return false;
            // The operator bits are added only now because AddObject compares the bare type with
            // TYPE_QUADRIC.
            x->type |= n.Below(2) == 0 ? OP_AND : OP_AND_NOT;
            if (n.Below(6) == 0) x->flags = FLAG_MARKED;
            // A second-level operand: stored and traced, but not drawn.
            if (n.Below(3) == 0) {
                ED_OBJ* deep = AddAnyKind(alloc, &x->operands, n);
                if (!deep) return false;
                deep->type |= OP_AND_NOT;
            }
        }
        // About one object in eight gets a linked object; for the others the && stops before
        // anything is made.
        if (n.Below(8) == 0 && !AddAnyKind(alloc, &o->linked, n)) return false;
    }
    return true;
}

}  // namespace

SCENE* RandomScene(RecordAllocator& alloc, int objects, unsigned seed, SceneMix mix) {
    SCENE* scene = NewRecord<SCENE>(alloc);
    if (!scene) return nullptr;
    SetSceneDefaults(scene);
    Numbers n(seed);
    bool made = mix == SceneMix::Spheres ? AddSpheres(alloc, scene, objects, n)
                                         : AddAllKinds(alloc, scene, objects, n);
    const VECTOR lights[] = {{-150, 150, -150}, {150, 100, -100}};
    // made also guards the loop, so no light is tried after a failure.
    for (int i = 0; made && i < 2; ++i) {
        ED_OBJ* light = AddObject(alloc, &scene->lights, TYPE_LIGHT, n);
        made = light != nullptr;
        if (made) {
            light->pos = lights[i];
            // White replaces the random colour AddObject drew; tex and cols are set whenever it
            // returns an object.
            light->tex->cols->r = light->tex->cols->g = light->tex->cols->b = 255;
            if (mix == SceneMix::AllKinds && i == 0) light->flags = FLAG_MARKED;
        }
    }
    if (!made) {
        // Half-built objects hang in the scene's lists, so releasing the scene covers them as
        // well.
        ReleaseScene(alloc, scene);
        return nullptr;
    }
    return scene;
}
