#pragma once

// A small vocabulary for writing scenes in code: every object is made the way the workbench
// makes a new one (creation defaults, one layer, one white colour at 0.5, a quadric block for
// a quadric) and linked at the head of its list, as the workbench does.
//
// Lists are saved in memory order and read back reversed, so a scene read from its file holds
// the objects in the order they were created here. That order matters to the tracer: a point
// that a boolean link rejects hides the objects after it along that ray, so floors and walls
// are created first.

#include <cstdint>
#include <initializer_list>

#include "core/scene/record_list.h"
#include "core/scene/records.h"

// One colour-table entry: position, colour and transparency (0 opaque, 255 clear).
struct Stop {
    double pos;
    double r;
    double g;
    double b;
    double a = 0.0;
};

class SampleBuilder {
  public:
    // The allocator must not run out: a failed allocation ends the program with a message.
    explicit SampleBuilder(RecordAllocator& alloc) : alloc_(alloc) {}

    // A scene with the creation defaults and the given camera and aspect ratio.
    SCENE* NewScene(VECTOR camPos, VECTOR camRot, double aspect);

    // An object at the head of the list; size is the radius (x), the normal, or the semi-axes
    // (y, z) of a tube.
    ED_OBJ* Add(ED_OBJ** list, std::uint16_t type, VECTOR pos, VECTOR size);
    ED_OBJ* Sphere(ED_OBJ** list, VECTOR centre, double radius);
    ED_OBJ* Plane(ED_OBJ** list, VECTOR point, VECTOR normal);
    ED_OBJ* Tube(ED_OBJ** list, VECTOR axisPoint, double ry, double rz);
    ED_OBJ* Quadric(ED_OBJ** list, VECTOR origin, const QUADRIC& coefficients);

    // Operands of a boolean link: the parent keeps only what lies inside (AND) or outside
    // (AND NOT) of them.
    ED_OBJ* And(ED_OBJ* parent, std::uint16_t type, VECTOR pos, VECTOR size);
    ED_OBJ* AndNot(ED_OBJ* parent, std::uint16_t type, VECTOR pos, VECTOR size);

    // A point light of the given colour; lights fall off linearly with distance, so the colour
    // is roughly the distance at which a white surface is lit fully.
    ED_OBJ* Light(SCENE* scene, VECTOR pos, VECTOR colour);

    // Replaces the colour table of a layer.
    void Colours(TEX* tex, std::initializer_list<Stop> stops);
    // A further layer behind the last one (kept with the object, not rendered).
    TEX* AddLayer(ED_OBJ* object);

  private:
    template <class T>
    T* Checked(T* record);

    RecordAllocator& alloc_;
};

// The ten coefficients a..k (a x^2 + b y^2 + c z^2 + 2d xy + 2e yz + 2f xz - 2g x - 2h y
// - 2j z + k = 0) as a block.
QUADRIC Coefficients(double a, double b, double c, double d, double e, double f, double g, double h,
                     double j, double k);
