// Tool-strip bitmap ED_MOV_U, 20 x 20 pixels on a light grey ground:
// an arrow pointing up.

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
    ".........bb.........",
    "........bbbb........",
    ".......bbbbbb.......",
    "......bbbbbbbb......",
    ".....bbbbbbbbbb.....",
    "....bbbbbbbbbbbb....",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    "....................",
    "....................",
    "....................",
};
// clang-format on

}  // namespace

const IMAGE_DATA BITMAP_ED_MOV_U = {20, 20, STRIP_BITMAP_LEGEND,
                                    int(std::size(STRIP_BITMAP_LEGEND)), rows};
