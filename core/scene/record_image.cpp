#include "core/scene/record_image.h"

#include <bit>
#include <concepts>
#include <cstring>
#include <type_traits>

namespace {

// The two directions of an image share one field list per record kind (the *Fields templates
// below): ImageWriter stores each field it is handed, ImageReader fills it, so the order and
// width of every field are written once. Both report in `set` whether a pointer slot is set.

// Writes the fields of one image in order.
class ImageWriter {
  public:
    explicit ImageWriter(std::uint8_t* image) : at_(image) {}

    void Word(std::uint16_t value) {
        *at_++ = static_cast<std::uint8_t>(value);
        *at_++ = static_cast<std::uint8_t>(value >> 8);
    }
    template <class T>
    void Slot(T* const& pointer, bool& set) {
        set = pointer != nullptr;
        Long(set ? POINTER_SLOT : 0);
    }
    void Double(double value) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i) *at_++ = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    // The prefix: the two links as slots, then hmem as held in memory.
    template <class T>
    void Prefix(const T& record, bool& next) {
        bool prev;
        Slot(record.next, next);
        Slot(record.prev, prev);
        Word(record.hmem);
    }

  private:
    void Long(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) *at_++ = static_cast<std::uint8_t>(value >> (8 * i));
    }

    std::uint8_t* at_;
};

// Reads the fields of one image in order. Pointer slots are only reported, never stored.
class ImageReader {
  public:
    explicit ImageReader(const std::uint8_t* image) : at_(image) {}

    void Word(std::uint16_t& field) {
        field = static_cast<std::uint16_t>(at_[0] | (at_[1] << 8));
        at_ += 2;
    }
    template <class T>
    void Slot(T* const&, bool& set) {
        set = SlotSet();
    }
    void Double(double& field) {
        std::uint64_t bits = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&bits, at_, sizeof bits);  // the stored order is the held one
        } else {
            for (int i = 0; i < 8; ++i) bits |= std::uint64_t{at_[i]} << (8 * i);
        }
        at_ += 8;
        field = std::bit_cast<double>(bits);
    }
    // Skips prev and hmem (never taken from a file) and reports whether next was set.
    template <class T>
    void Prefix(const T&, bool& next) {
        next = SlotSet();
        SlotSet();
        at_ += 2;
    }

  private:
    bool SlotSet() {
        bool set = (at_[0] | at_[1] | at_[2] | at_[3]) != 0;
        at_ += 4;
        return set;
    }

    const std::uint8_t* at_;
};

// Runs of doubles and of vectors, field after field.
template <class Image, class... Values>
void Doubles(Image& image, Values&... fields) {
    (image.Double(fields), ...);
}
template <class Image, class... Values>
void Vectors(Image& image, Values&... vectors) {
    (Doubles(image, vectors.x, vectors.y, vectors.z), ...);
}

// The field lists, in stored order, one overload per record kind (told apart by its slots).
// `Record` is const for the writer and not for the reader.

template <class Record, class Kind>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Kind>;

// A quadric belongs to one object: its next slot is read but not reported.
struct QuadricSlots {
    bool next;
};

template <class Image, RecordOf<SCENE> Record>
void Fields(Image& image, Record& scene, SceneSlots& slots) {
    bool next;  // a scene's image is alone in its file: its next slot is not reported
    image.Prefix(scene, next);
    Vectors(image, scene.cam_pos, scene.cam_rot);
    image.Double(scene.aspect);
    image.Slot(scene.objects, slots.objects);
    image.Slot(scene.lights, slots.lights);
}

template <class Image, RecordOf<ED_OBJ> Record>
void Fields(Image& image, Record& object, ObjectSlots& slots) {
    image.Prefix(object, slots.next);
    image.Slot(object.linked, slots.linked);
    image.Slot(object.operands, slots.operands);
    image.Slot(object.quadric, slots.quadric);
    image.Word(object.type);
    Vectors(image, object.pos, object.rot, object.size);
    image.Slot(object.tex, slots.tex);
    Doubles(image, object.t_near, object.t_far);
    image.Word(object.flags);
}

template <class Image, RecordOf<QUADRIC> Record>
void Fields(Image& image, Record& quadric, QuadricSlots& slots) {
    image.Prefix(quadric, slots.next);
    Doubles(image, quadric.a, quadric.b, quadric.c, quadric.d, quadric.e, quadric.f, quadric.g,
            quadric.h, quadric.j, quadric.k);
}

template <class Image, RecordOf<TEX> Record>
void Fields(Image& image, Record& tex, TexSlots& slots) {
    image.Prefix(tex, slots.next);
    image.Word(tex.func);
    image.Slot(tex.cols, slots.cols);
    Vectors(image, tex.pos, tex.rot, tex.size);
    Doubles(image, tex.ambient, tex.diffuse, tex.wideness, tex.phong, tex.ph_wide, tex.reflection,
            tex.refraction);
    Vectors(image, tex.dist_pos, tex.dist_rot, tex.dist_size);
    Doubles(image, tex.dist_factor, tex.turb_depth);
}

template <class Image, RecordOf<COL> Record>
void Fields(Image& image, Record& col, ColSlots& slots) {
    image.Prefix(col, slots.next);
    Doubles(image, col.pos, col.r, col.g, col.b, col.a);
}

template <class Slots, class Record>
void Encode(const Record& record, std::uint8_t* image) {
    ImageWriter out(image);
    Slots slots;
    Fields(out, record, slots);
}

template <class Slots, class Record>
Slots Decode(const std::uint8_t* image, Record* record) {
    ImageReader in(image);
    Slots slots;
    Fields(in, *record, slots);
    return slots;
}

}  // namespace

void EncodeScene(const SCENE& scene, std::uint8_t* image) { Encode<SceneSlots>(scene, image); }
void EncodeObject(const ED_OBJ& object, std::uint8_t* image) { Encode<ObjectSlots>(object, image); }
void EncodeQuadric(const QUADRIC& quadric, std::uint8_t* image) {
    Encode<QuadricSlots>(quadric, image);
}
void EncodeTex(const TEX& tex, std::uint8_t* image) { Encode<TexSlots>(tex, image); }
void EncodeCol(const COL& col, std::uint8_t* image) { Encode<ColSlots>(col, image); }

SceneSlots DecodeScene(const std::uint8_t* image, SCENE* scene) {
    return Decode<SceneSlots>(image, scene);
}
ObjectSlots DecodeObject(const std::uint8_t* image, ED_OBJ* object) {
    return Decode<ObjectSlots>(image, object);
}
void DecodeQuadric(const std::uint8_t* image, QUADRIC* quadric) {
    Decode<QuadricSlots>(image, quadric);
}
TexSlots DecodeTex(const std::uint8_t* image, TEX* tex) { return Decode<TexSlots>(image, tex); }
ColSlots DecodeCol(const std::uint8_t* image, COL* col) { return Decode<ColSlots>(image, col); }
