#pragma once

// The workbench's icons as pictures of their own, for the desktop: a resource image made an
// RGBA picture, scaled to the sizes a desktop asks for, and written as a PNG file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win16/win16.h"

// Rows from the top, four bytes a pixel (red, green, blue, alpha; alpha 0 is clear, 255
// opaque); colours are not premultiplied.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The image a resource draws: every character looked up in its legend, IMAGE_TRANSPARENT
// clear (and black), a character the legend lacks opaque black.
RgbaImage ImageOfResource(const IMAGE_DATA& data);

// The image scaled to width x height by area: each new pixel is the mean of the old pixels it
// covers, each weighted by the part of it covered and by its alpha (so a clear pixel's colour
// never tints its neighbours), in exact integer sums rounded once. A whole-number enlargement
// repeats every pixel; a whole-number reduction takes the mean of each block.
RgbaImage ScaledImage(const RgbaImage& image, int width, int height);

// Writes the image as an 8-bit RGBA PNG; false when the file cannot be made or written.
bool WriteRgbaPng(const std::string& path, const RgbaImage& image);

// The image of an RGBA PNG file, for checking what was written; empty when it does not read.
RgbaImage ReadRgbaPng(const std::string& path);
