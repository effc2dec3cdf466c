#pragma once

// The stored images of the five records: fields in order, little-endian, without gaps, every
// pointer as a 4-byte slot. Encoding writes POINTER_SLOT for a non-null pointer and 0 for
// null; decoding fills every field that is not a pointer or the prefix and reports which
// pointer slots were non-zero. Decoding never yields a pointer. Both directions follow one
// field list per record kind, so they cannot disagree on an offset.

#include <cstdint>

#include "core/scene/records.h"

// The value the writer puts into the slot of a non-null pointer.
constexpr std::uint32_t POINTER_SLOT = 1;

// Offsets of the prefix shared by every image.
constexpr int IMAGE_NEXT = 0;
constexpr int IMAGE_PREV = 4;
constexpr int IMAGE_HMEM = 8;

struct SceneSlots {
    bool objects;
    bool lights;
};
struct ObjectSlots {
    bool next;
    bool linked;
    bool operands;
    bool quadric;
    bool tex;
};
struct TexSlots {
    bool next;
    bool cols;
};
struct ColSlots {
    bool next;
};

void EncodeScene(const SCENE& scene, std::uint8_t* image);
void EncodeObject(const ED_OBJ& object, std::uint8_t* image);
void EncodeQuadric(const QUADRIC& quadric, std::uint8_t* image);
void EncodeTex(const TEX& tex, std::uint8_t* image);
void EncodeCol(const COL& col, std::uint8_t* image);

SceneSlots DecodeScene(const std::uint8_t* image, SCENE* scene);
ObjectSlots DecodeObject(const std::uint8_t* image, ED_OBJ* object);
void DecodeQuadric(const std::uint8_t* image, QUADRIC* quadric);
TexSlots DecodeTex(const std::uint8_t* image, TEX* tex);
ColSlots DecodeCol(const std::uint8_t* image, COL* col);
