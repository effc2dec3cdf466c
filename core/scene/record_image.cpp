#include "core/scene/record_image.h"

#include <bit>
#include <initializer_list>

namespace {

// Writes the fields of one image in order.
class ImageWriter {
  public:
    explicit ImageWriter(std::uint8_t* image) : at_(image) {}

    void Word(std::uint16_t value) {
        *at_++ = static_cast<std::uint8_t>(value);
        *at_++ = static_cast<std::uint8_t>(value >> 8);
    }
    void Slot(const void* pointer) { Long(pointer != nullptr ? POINTER_SLOT : 0); }
    void Double(double value) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i) *at_++ = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    void Vector(const VECTOR& v) {
        Double(v.x);
        Double(v.y);
        Double(v.z);
    }
    // The prefix: the two links as slots, then hmem as held in memory.
    template <class T>
    void Prefix(const T& record) {
        Slot(record.next);
        Slot(record.prev);
        Word(record.hmem);
    }

  private:
    void Long(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) *at_++ = static_cast<std::uint8_t>(value >> (8 * i));
    }

    std::uint8_t* at_;
};

// Reads the fields of one image in order.
class ImageReader {
  public:
    explicit ImageReader(const std::uint8_t* image) : at_(image) {}

    std::uint16_t Word() {
        std::uint16_t value = static_cast<std::uint16_t>(at_[0] | (at_[1] << 8));
        at_ += 2;
        return value;
    }
    bool Slot() {
        bool set = (at_[0] | at_[1] | at_[2] | at_[3]) != 0;
        at_ += 4;
        return set;
    }
    double Double() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= std::uint64_t{at_[i]} << (8 * i);
        at_ += 8;
        return std::bit_cast<double>(bits);
    }
    VECTOR Vector() {
        VECTOR v;
        v.x = Double();
        v.y = Double();
        v.z = Double();
        return v;
    }
    // Skips prev and hmem (never taken from a file) and returns whether next was set.
    bool Prefix() {
        bool next = Slot();
        Slot();
        Word();
        return next;
    }

  private:
    const std::uint8_t* at_;
};

}  // namespace

void EncodeScene(const SCENE& scene, std::uint8_t* image) {
    ImageWriter out(image);
    out.Prefix(scene);
    out.Vector(scene.cam_pos);
    out.Vector(scene.cam_rot);
    out.Double(scene.aspect);
    out.Slot(scene.objects);
    out.Slot(scene.lights);
}

void EncodeObject(const ED_OBJ& object, std::uint8_t* image) {
    ImageWriter out(image);
    out.Prefix(object);
    out.Slot(object.linked);
    out.Slot(object.operands);
    out.Slot(object.quadric);
    out.Word(object.type);
    out.Vector(object.pos);
    out.Vector(object.rot);
    out.Vector(object.size);
    out.Slot(object.tex);
    out.Double(object.t_near);
    out.Double(object.t_far);
    out.Word(object.flags);
}

void EncodeQuadric(const QUADRIC& quadric, std::uint8_t* image) {
    ImageWriter out(image);
    out.Prefix(quadric);
    for (double coefficient : {quadric.a, quadric.b, quadric.c, quadric.d, quadric.e, quadric.f,
                               quadric.g, quadric.h, quadric.j, quadric.k}) {
        out.Double(coefficient);
    }
}

void EncodeTex(const TEX& tex, std::uint8_t* image) {
    ImageWriter out(image);
    out.Prefix(tex);
    out.Word(tex.func);
    out.Slot(tex.cols);
    out.Vector(tex.pos);
    out.Vector(tex.rot);
    out.Vector(tex.size);
    out.Double(tex.ambient);
    out.Double(tex.diffuse);
    out.Double(tex.wideness);
    out.Double(tex.phong);
    out.Double(tex.ph_wide);
    out.Double(tex.reflection);
    out.Double(tex.refraction);
    out.Vector(tex.dist_pos);
    out.Vector(tex.dist_rot);
    out.Vector(tex.dist_size);
    out.Double(tex.dist_factor);
    out.Double(tex.turb_depth);
}

void EncodeCol(const COL& col, std::uint8_t* image) {
    ImageWriter out(image);
    out.Prefix(col);
    out.Double(col.pos);
    out.Double(col.r);
    out.Double(col.g);
    out.Double(col.b);
    out.Double(col.a);
}

SceneSlots DecodeScene(const std::uint8_t* image, SCENE* scene) {
    ImageReader in(image);
    in.Prefix();
    scene->cam_pos = in.Vector();
    scene->cam_rot = in.Vector();
    scene->aspect = in.Double();
    SceneSlots slots;
    slots.objects = in.Slot();
    slots.lights = in.Slot();
    return slots;
}

ObjectSlots DecodeObject(const std::uint8_t* image, ED_OBJ* object) {
    ImageReader in(image);
    ObjectSlots slots;
    slots.next = in.Prefix();
    slots.linked = in.Slot();
    slots.operands = in.Slot();
    slots.quadric = in.Slot();
    object->type = in.Word();
    object->pos = in.Vector();
    object->rot = in.Vector();
    object->size = in.Vector();
    slots.tex = in.Slot();
    object->t_near = in.Double();
    object->t_far = in.Double();
    object->flags = in.Word();
    return slots;
}

void DecodeQuadric(const std::uint8_t* image, QUADRIC* quadric) {
    ImageReader in(image);
    in.Prefix();
    for (double* coefficient : {&quadric->a, &quadric->b, &quadric->c, &quadric->d, &quadric->e,
                                &quadric->f, &quadric->g, &quadric->h, &quadric->j, &quadric->k}) {
        *coefficient = in.Double();
    }
}

TexSlots DecodeTex(const std::uint8_t* image, TEX* tex) {
    ImageReader in(image);
    TexSlots slots;
    slots.next = in.Prefix();
    tex->func = in.Word();
    slots.cols = in.Slot();
    tex->pos = in.Vector();
    tex->rot = in.Vector();
    tex->size = in.Vector();
    tex->ambient = in.Double();
    tex->diffuse = in.Double();
    tex->wideness = in.Double();
    tex->phong = in.Double();
    tex->ph_wide = in.Double();
    tex->reflection = in.Double();
    tex->refraction = in.Double();
    tex->dist_pos = in.Vector();
    tex->dist_rot = in.Vector();
    tex->dist_size = in.Vector();
    tex->dist_factor = in.Double();
    tex->turb_depth = in.Double();
    return slots;
}

ColSlots DecodeCol(const std::uint8_t* image, COL* col) {
    ImageReader in(image);
    ColSlots slots;
    slots.next = in.Prefix();
    col->pos = in.Double();
    col->r = in.Double();
    col->g = in.Double();
    col->b = in.Double();
    col->a = in.Double();
    return slots;
}
