#include "bench/sphere_field.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/scene/scene_defaults.h"

namespace {

// SplitMix64: a small generator whose output is fixed by its definition, unlike the
// distributions of the standard library, which differ between implementations.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // Uniform in [0, 1), from the top 53 bits.
    double Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

    double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

  private:
    std::uint64_t state_;
};

// The allocator of these scenes is the heap's: running out of it ends the program.
template <class T>
T* Checked(T* record) {
    if (record == nullptr) {
        std::fprintf(stderr, "Out of memory while building the sphere field.\n");
        std::exit(1);
    }
    return record;
}

// An object at the head of the list with one layer of one colour, as the workbench makes it.
ED_OBJ* Add(RecordAllocator& alloc, ED_OBJ** list, std::uint16_t type, VECTOR pos, VECTOR size,
            VECTOR colour) {
    ED_OBJ* object = Checked(CreateInList(alloc, list, static_cast<ED_OBJ*>(nullptr)));
    SetObjectDefaults(object, type);
    object->pos = pos;
    object->size = size;
    TEX* tex = Checked(CreateInList(alloc, &object->tex, static_cast<TEX*>(nullptr)));
    SetTexDefaults(tex);
    COL* col = Checked(CreateInList(alloc, &tex->cols, static_cast<COL*>(nullptr)));
    SetColDefaults(col, 0.5);
    col->r = colour.x;
    col->g = colour.y;
    col->b = colour.z;
    return object;
}

constexpr double FIELD_HALF_WIDTH = 50.0;
// The share of the floor the spheres' shadows from straight above would cover.
constexpr double COVERED_SHARE = 0.25;

}  // namespace

SCENE* SphereField(RecordAllocator& alloc, int spheres, std::uint64_t seed) {
    SCENE* scene = Checked(NewRecord<SCENE>(alloc));
    scene->next = nullptr;
    scene->prev = nullptr;
    SetSceneDefaults(scene);
    scene->cam_pos = {0, 75, -125};
    scene->cam_rot = {32, 0, 0};
    scene->aspect = 1.0;
    ED_OBJ* floor = Add(alloc, &scene->objects, TYPE_PLANE, {0, 0, 0}, {0, 1, 0}, {0, 0, 0});
    TEX* tiles = floor->tex;
    tiles->func = FUNC_CHESS;
    tiles->size = {4, 4, 4};
    COL* dark = tiles->cols;
    dark->pos = 0.0;
    dark->r = 50;
    dark->g = 55;
    dark->b = 70;
    COL* light = Checked(CreateInList(alloc, &tiles->cols, dark));
    SetColDefaults(light, 1.0);
    light->r = 225;
    light->g = 220;
    light->b = 205;

    // Radii between r0 / 2 and r0: the mean square radius is 7/12 r0^2.
    const double area = 4 * FIELD_HALF_WIDTH * FIELD_HALF_WIDTH;
    const double r0 = std::sqrt(COVERED_SHARE * area / (spheres * 3.14159265358979 * 7.0 / 12.0));
    Random random(seed);
    for (int n = 0; n < spheres; ++n) {
        const double r = r0 * random.Between(0.5, 1.0);
        const double x = random.Between(-FIELD_HALF_WIDTH, FIELD_HALF_WIDTH);
        const double z = random.Between(-FIELD_HALF_WIDTH, FIELD_HALF_WIDTH);
        const double red = random.Between(40, 250);
        const double green = random.Between(40, 250);
        const double blue = random.Between(40, 250);
        ED_OBJ* ball =
            Add(alloc, &scene->objects, TYPE_SPHERE, {x, r, z}, {r, r, r}, {red, green, blue});
        ball->tex->phong = 0.4;
        if (random.Next() < 0.2) {
            ball->tex->reflection = 0.5;
        }
    }
    Add(alloc, &scene->lights, TYPE_LIGHT, {-80, 160, -90}, {1, 1, 1}, {230, 225, 215});
    return scene;
}
