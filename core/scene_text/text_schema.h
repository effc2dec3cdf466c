#pragma once

// The words of the text form: the keys of each record's map and the names of the
// enumerations, shared by the reader and the writer.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/scene/letter_case.h"

// Keys, in the order the writer writes them: each record's fields by name, and the words of
// its map in the same order, so that KEYS[Field::X] is the key of field X.
template <class Field, std::size_t N>
struct KeyWords {
    std::array<std::string_view, N> words;
    constexpr std::string_view operator[](Field field) const {
        return words[static_cast<std::size_t>(field)];
    }
};

enum class SceneField { Camera, Aspect, Objects, Lights };
inline constexpr KeyWords<SceneField, 4> SCENE_KEYS = {{"camera", "aspect", "objects", "lights"}};

enum class CameraField { Position, Rotation };
inline constexpr KeyWords<CameraField, 2> CAMERA_KEYS = {{"position", "rotation"}};

enum class ObjectField {
    Type,
    Link,
    Position,
    Rotation,
    Size,
    Quadric,
    Textures,
    Linked,
    Operands,
};
inline constexpr KeyWords<ObjectField, 9> OBJECT_KEYS = {
    {"type", "link", "position", "rotation", "size", "quadric", "textures", "linked", "operands"}};

// The coefficients a to k (there is no i), in the order of the QUADRIC record.
enum class QuadricField { A, B, C, D, E, F, G, H, J, K };
inline constexpr KeyWords<QuadricField, 10> QUADRIC_KEYS = {
    {"a", "b", "c", "d", "e", "f", "g", "h", "j", "k"}};

// The seven numbers from Ambient to Refraction follow one another, in the order of the TEX
// record's fields.
enum class LayerField {
    Function,
    Position,
    Rotation,
    Size,
    Ambient,
    Diffuse,
    Wideness,
    Phong,
    PhongWideness,
    Reflection,
    Refraction,
    Distortion,
    Colours,
};
inline constexpr KeyWords<LayerField, 13> LAYER_KEYS = {
    {"function", "position", "rotation", "size", "ambient", "diffuse", "wideness", "phong",
     "phong-wideness", "reflection", "refraction", "distortion", "colours"}};
inline constexpr std::size_t LAYER_NUMBERS = 7;  // Ambient to Refraction

enum class DistortionField { Kind, Position, Rotation, Size, Factor, Depth };
inline constexpr KeyWords<DistortionField, 6> DISTORTION_KEYS = {
    {"kind", "position", "rotation", "size", "factor", "depth"}};

enum class StopField { At, Colour, Transparency };
inline constexpr KeyWords<StopField, 3> STOP_KEYS = {{"at", "colour", "transparency"}};

// The field after `field` by number, for runs of fields that follow one another.
template <class Field>
constexpr Field FieldAfter(Field field, std::size_t steps) {
    return static_cast<Field>(static_cast<std::size_t>(field) + steps);
}
// How far `field` is from `first`, for a run of fields that starts at first.
template <class Field>
constexpr std::size_t StepsFrom(Field first, Field field) {
    return static_cast<std::size_t>(field) - static_cast<std::size_t>(first);
}

// The single key of an object file, a texture file and a colour-table file.
inline constexpr std::string_view OBJECT_FILE_KEY = "object";
inline constexpr std::string_view TEXTURE_FILE_KEY = "textures";
inline constexpr std::string_view COLOUR_FILE_KEY = "colours";

// Words of the records that the text form never holds: the memory handle, the editor mark
// and the scratch roots of the tracer.
inline constexpr std::array<std::string_view, 8> UNSTORED_KEYS = {
    "hmem", "handle", "flags", "mark", "t_near", "t_far", "t-near", "t-far"};

// Type codes 1 to 5 by name.
inline constexpr std::array<std::string_view, 5> TYPE_NAMES = {"sphere", "plane", "quadric", "tube",
                                                               "light"};
// The operation flags of the type word, bit 12 and bit 13.
inline constexpr std::array<std::string_view, 2> LINK_NAMES = {"and", "and-not"};
// Function codes 0 to 11 by the names the texture dialog shows.
inline constexpr std::array<std::string_view, 12> FUNCTION_NAMES = {
    "Monochrome", "Chess",      "Stripes",    "Wood",    "Sine",   "Cosine",
    "Noise",      "Turbulence", "Mandelbrot", "Chess 1", "DNoise", "Waves"};
// The distortion flags of the function word, bit 12 and bit 13, and the word for neither.
inline constexpr std::array<std::string_view, 2> DISTORTION_NAMES = {"noise", "turbulence"};
inline constexpr std::string_view DISTORTION_OFF = "off";

// The two flag bits that link and distortion kind stand for.
inline constexpr std::array<std::uint16_t, 2> FLAG_BITS = {0x1000, 0x2000};
inline constexpr std::uint16_t FLAG_MASK = 0x3000;

// The index of name in names, letters compared without case.
template <std::size_t N>
std::optional<std::size_t> NameIndex(const std::array<std::string_view, N>& names,
                                     std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (SameIgnoringCase(names[i], name)) return i;
    }
    return std::nullopt;
}
