#pragma once

// The five record kinds of a scene. In memory they are ordinary structs with real pointers;
// the stored form (74, 118, 90, 232 and 50 bytes, pointer slots of 4 bytes) is produced and
// read field by field by record_image.cpp, never by copying these structs.
//
// Every record starts with the same prefix (next, prev, hmem), so the list operations of
// record_list.h serve every kind.

#include <cstddef>
#include <cstdint>

struct VECTOR {
    double x;
    double y;
    double z;
};

// Type codes of ED_OBJ::type (after masking with TYPE_MASK).
constexpr std::uint16_t TYPE_SPHERE = 1;
constexpr std::uint16_t TYPE_PLANE = 2;
constexpr std::uint16_t TYPE_QUADRIC = 3;
constexpr std::uint16_t TYPE_TUBE = 4;
constexpr std::uint16_t TYPE_LIGHT = 5;

constexpr std::uint16_t TYPE_MASK = 0xCFFF;
constexpr std::uint16_t OP_AND = 0x1000;
constexpr std::uint16_t OP_AND_NOT = 0x2000;

// Function codes of TEX::func (after masking with FUNC_MASK) and the distortion flags.
constexpr std::uint16_t FUNC_MONOCHROME = 0;
constexpr std::uint16_t FUNC_CHESS = 1;
constexpr std::uint16_t FUNC_STRIPES = 2;
constexpr std::uint16_t FUNC_WOOD = 3;
constexpr std::uint16_t FUNC_SINE = 4;
constexpr std::uint16_t FUNC_COSINE = 5;
constexpr std::uint16_t FUNC_NOISE = 6;
constexpr std::uint16_t FUNC_TURBULENCE = 7;
constexpr std::uint16_t FUNC_MANDELBROT = 8;
constexpr std::uint16_t FUNC_CHESS1 = 9;
constexpr std::uint16_t FUNC_DNOISE = 10;
constexpr std::uint16_t FUNC_WAVES = 11;

constexpr std::uint16_t DIST_NOISE = 0x1000;
constexpr std::uint16_t DIST_TURB = 0x2000;
// Bits 12, 13 and 14 cleared: bit 14 is never set and ignored when the code is read.
constexpr std::uint16_t FUNC_MASK = 0x8FFF;

constexpr std::uint16_t FLAG_MARKED = 0x0001;

struct COL {
    COL* next;
    COL* prev;
    std::uint16_t hmem;
    double pos;
    double r;
    double g;
    double b;
    double a;  // transparency: 0 opaque, 255 fully transparent
};

struct TEX {
    TEX* next;
    TEX* prev;
    std::uint16_t hmem;
    std::uint16_t func;
    COL* cols;
    VECTOR pos;
    VECTOR rot;
    VECTOR size;
    double ambient;
    double diffuse;
    double wideness;
    double phong;
    double ph_wide;
    double reflection;
    double refraction;
    VECTOR dist_pos;
    VECTOR dist_rot;
    VECTOR dist_size;
    double dist_factor;
    double turb_depth;
};

struct QUADRIC {
    QUADRIC* next;
    QUADRIC* prev;
    std::uint16_t hmem;
    double a;  // x^2
    double b;  // y^2
    double c;  // z^2
    double d;  // x*y
    double e;  // y*z
    double f;  // x*z
    double g;  // x
    double h;  // y
    double j;  // z
    double k;  // constant
};

struct ED_OBJ {
    ED_OBJ* next;
    ED_OBJ* prev;
    std::uint16_t hmem;
    ED_OBJ* linked;
    ED_OBJ* operands;
    QUADRIC* quadric;
    std::uint16_t type;
    VECTOR pos;
    VECTOR rot;
    VECTOR size;
    TEX* tex;
    double t_near;
    double t_far;
    std::uint16_t flags;
};

struct SCENE {
    SCENE* next;
    SCENE* prev;
    std::uint16_t hmem;
    VECTOR cam_pos;
    VECTOR cam_rot;
    double aspect;
    ED_OBJ* objects;
    ED_OBJ* lights;
};

// The common prefix, as the allocator sees any record.
struct RECORD {
    RECORD* next;
    RECORD* prev;
    std::uint16_t hmem;
};

template <class T>
constexpr bool IsRecord = offsetof(T, next) == offsetof(RECORD, next) &&
                          offsetof(T, prev) == offsetof(RECORD, prev) &&
                          offsetof(T, hmem) == offsetof(RECORD, hmem);
static_assert(IsRecord<COL> && IsRecord<TEX> && IsRecord<QUADRIC> && IsRecord<ED_OBJ> &&
              IsRecord<SCENE>);

// Sizes of the stored record images.
constexpr std::size_t SCENE_IMAGE_SIZE = 74;
constexpr std::size_t ED_OBJ_IMAGE_SIZE = 118;
constexpr std::size_t QUADRIC_IMAGE_SIZE = 90;
constexpr std::size_t TEX_IMAGE_SIZE = 232;
constexpr std::size_t COL_IMAGE_SIZE = 50;

inline std::uint16_t TypeCode(std::uint16_t type) { return type & TYPE_MASK; }
inline std::uint16_t FuncCode(std::uint16_t func) { return func & FUNC_MASK; }
