#pragma once

// PNG pictures: 8-bit RGB, top row first, with text chunks; written in one go from a whole
// picture and read back whole.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/picture/picture_record.h"

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 * width * height bytes: red, green, blue, top row first
    std::vector<RecordText> texts;
};

// Writes the picture with its texts to file (open for writing, left open). Texts that are
// plain printable ASCII go into tEXt chunks, any other into UTF-8 iTXt chunks. False when the
// picture could not be encoded or a byte did not reach the file.
bool WritePng(std::FILE* file, const PngPicture& picture);

enum class PngReading {
    Read,
    CannotOpen,
    NotPng,  // not a PNG picture that decodes completely
};

// Reads the file into picture: its size, the text chunks before the pixel data and, only when
// the size is width x height, the pixels as 8-bit RGB (whatever the stored format), so a
// picture of another size costs no memory for its pixels.
PngReading ReadPng(const std::string& name, int width, int height, PngPicture* picture);
