#pragma once

// The words of the text form: the keys of each record's map and the names of the
// enumerations, shared by the reader and the writer.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/scene/letter_case.h"

// Keys, in the order the writer writes them.
inline constexpr std::array<std::string_view, 4> SCENE_KEYS = {"camera", "aspect", "objects",
                                                               "lights"};
inline constexpr std::array<std::string_view, 2> CAMERA_KEYS = {"position", "rotation"};
inline constexpr std::array<std::string_view, 9> OBJECT_KEYS = {
    "type", "link", "position", "rotation", "size", "quadric", "textures", "linked", "operands"};
inline constexpr std::array<std::string_view, 10> QUADRIC_KEYS = {"a", "b", "c", "d", "e",
                                                                  "f", "g", "h", "j", "k"};
inline constexpr std::array<std::string_view, 13> LAYER_KEYS = {
    "function", "position",       "rotation",   "size",       "ambient",    "diffuse", "wideness",
    "phong",    "phong-wideness", "reflection", "refraction", "distortion", "colours"};
inline constexpr std::array<std::string_view, 6> DISTORTION_KEYS = {"kind", "position", "rotation",
                                                                    "size", "factor",   "depth"};
inline constexpr std::array<std::string_view, 3> STOP_KEYS = {"at", "colour", "transparency"};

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
