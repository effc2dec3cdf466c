#include "packaging/icon_image.h"

#include <algorithm>

namespace {

// How much of source pixel i a target pixel t covers along one axis, in units of
// 1 / (target size) of a source pixel: target t spans [t * from, (t + 1) * from) and source i
// spans [i * to, (i + 1) * to) once both are measured in those units.
std::uint64_t Overlap(int t, int i, int from, int to) {
    const long long begin = std::max<long long>(1LL * t * from, 1LL * i * to);
    const long long end = std::min<long long>(1LL * (t + 1) * from, 1LL * (i + 1) * to);
    return end > begin ? static_cast<std::uint64_t>(end - begin) : 0;
}

// The first and one past the last source pixel under target pixel t.
std::pair<int, int> SourceSpan(int t, int from, int to) {
    const int first = static_cast<int>(1LL * t * from / to);
    const int last = static_cast<int>((1LL * (t + 1) * from + to - 1) / to);
    return {first, std::min(last, from)};
}

// Rounds num / den to the nearest whole number (halves up).
std::uint8_t Rounded(std::uint64_t num, std::uint64_t den) {
    return static_cast<std::uint8_t>((2 * num + den) / (2 * den));
}

}  // namespace

RgbaImage ImageOfResource(const IMAGE_DATA& data) {
    RgbaImage image{data.width, data.height, {}};
    image.rgba.assign(static_cast<std::size_t>(data.width) * data.height * 4, 0);
    for (int y = 0; y < data.height; ++y) {
        for (int x = 0; x < data.width; ++x) {
            std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * data.width + x) * 4];
            COLORREF colour = RGB(0, 0, 0);
            for (int k = 0; k < data.legendCount; ++k) {
                if (data.legend[k].key == data.rows[y][x]) colour = data.legend[k].colour;
            }
            if (colour == IMAGE_TRANSPARENT) continue;
            pixel[0] = GetRValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetBValue(colour);
            pixel[3] = 255;
        }
    }
    return image;
}

RgbaImage ScaledImage(const RgbaImage& image, int width, int height) {
    RgbaImage scaled{width, height, {}};
    scaled.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // In the units of Overlap, the weights of one target pixel add up to this.
    const std::uint64_t area = static_cast<std::uint64_t>(image.width) * image.height;
    for (int ty = 0; ty < height; ++ty) {
        const auto [y0, y1] = SourceSpan(ty, image.height, height);
        for (int tx = 0; tx < width; ++tx) {
            const auto [x0, x1] = SourceSpan(tx, image.width, width);
            std::uint64_t alpha = 0;
            std::uint64_t colour[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::uint64_t weight =
                        Overlap(ty, y, image.height, height) * Overlap(tx, x, image.width, width);
                    const std::uint8_t* p =
                        &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                    alpha += weight * p[3];
                    for (int c = 0; c < 3; ++c) colour[c] += weight * p[3] * p[c];
                }
            }
            std::uint8_t* out = &scaled.rgba[(static_cast<std::size_t>(ty) * width + tx) * 4];
            out[3] = Rounded(alpha, area);
            if (alpha == 0) continue;  // clear: black, as the resource's clear pixels
            for (int c = 0; c < 3; ++c) out[c] = Rounded(colour[c], alpha);
        }
    }
    return scaled;
}
