// Tool-strip bitmap ED_MOV_O, 20 x 20 pixels on a light grey ground:
// an arrow coming out of the screen in perspective, toward a near corner.

#include <iterator>

#include "win/resources/resource_data.h"
#include "win/resources/strip_bitmap_legend.h"

namespace {

// One string a pixel row, as the picture reads.
// clang-format off
const char* const rows[] = {
    "....................",
    "....................",
    "....................",
    "................b...",
    "...............b....",
    "..............b.....",
    ".............b......",
    "............b.......",
    "...........b........",
    "..........b.........",
    ".........b..........",
    "..b.....b...........",
    "..bb................",
    ".#bbb...............",
    ".#bbbb..............",
    ".#bbbbb.............",
    ".#bbbbbb............",
    ".#bbbbbbb...........",
    ".######.............",
    "....................",
};
// clang-format on

}  // namespace

const IMAGE_DATA BITMAP_ED_MOV_O = {20, 20, STRIP_BITMAP_LEGEND,
                                    int(std::size(STRIP_BITMAP_LEGEND)), rows};
