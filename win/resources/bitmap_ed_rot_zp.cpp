// Tool-strip bitmap ED_ROT_ZP, 20 x 20 pixels on a light grey ground:
// the Z axis end-on with a circular arrow, head on the right.

#include <iterator>

#include "win/resources/resource_data.h"
#include "win/resources/strip_bitmap_legend.h"

namespace {

// One string a pixel row, as the picture reads.
// clang-format off
const char* const rows[] = {
    "....................",
    "....................",
    "......rrrrrr........",
    "....rr......rr......",
    "...r..........r.....",
    "..r............r....",
    "..r.............r...",
    ".r.......##......r..",
    ".r......#..#.....r..",
    ".r.....#.##.#....r..",
    ".r.....#.##.#..rrrr.",
    ".r......#..#....rrr.",
    ".r.......##......r..",
    "..r.................",
    "..r.................",
    "...r................",
    "....rr..............",
    "......rrrrrr........",
    "....................",
    "....................",
};
// clang-format on

}  // namespace

const IMAGE_DATA BITMAP_ED_ROT_ZP = {20, 20, STRIP_BITMAP_LEGEND,
                                     int(std::size(STRIP_BITMAP_LEGEND)), rows};
