// Tool-strip bitmap ED_ROT_YP, 20 x 20 pixels on a light grey ground:
// a rod along Y with an arrow turning round it, arrow head on the right.

#include <iterator>

#include "win/resources/resource_data.h"
#include "win/resources/strip_bitmap_legend.h"

namespace {

// One string a pixel row, as the picture reads.
// clang-format off
const char* const rows[] = {
    "....................",
    "........####........",
    ".........##.........",
    ".........##.........",
    ".........##.........",
    ".........##.........",
    "..gggggggggggggggg..",
    ".g.......##.......r.",
    ".g.......##......rrr",
    ".g.......##.....rrrr",
    "..rrrrrrrrrrrrrrrr..",
    ".........##.........",
    ".........##.........",
    ".........##.........",
    ".........##.........",
    ".........##.........",
    ".........##.........",
    ".........##.........",
    ".........##.........",
    "....................",
};
// clang-format on

}  // namespace

const IMAGE_DATA BITMAP_ED_ROT_YP = {20, 20, STRIP_BITMAP_LEGEND,
                                     int(std::size(STRIP_BITMAP_LEGEND)), rows};
