// Tool-strip bitmap ED_MOV_I, 20 x 20 pixels on a light grey ground:
// an arrow going into the screen in perspective, toward a far corner.

#include <iterator>

#include "win/resources/resource_data.h"
#include "win/resources/strip_bitmap_legend.h"

namespace {

// One string a pixel row, as the picture reads.
// clang-format off
const char* const rows[] = {
    "....................",
    "....................",
    "...............####.",
    "..................#.",
    "..................#.",
    "..........bbbbb...#.",
    "............bbb.....",
    "...........bbbb.....",
    "..........bbb.b.....",
    ".........bbb..b.....",
    "........bbb.........",
    ".......bbb..........",
    "......bbb...........",
    ".....bbb............",
    "....bbb.............",
    "...bbb..............",
    "...bb...............",
    "....................",
    "....................",
    "....................",
};
// clang-format on

}  // namespace

const IMAGE_DATA BITMAP_ED_MOV_I = {20, 20, STRIP_BITMAP_LEGEND,
                                    int(std::size(STRIP_BITMAP_LEGEND)), rows};
