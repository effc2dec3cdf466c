// Tool-strip bitmap ED_ROT_XN, 20 x 20 pixels on a light grey ground:
// a rod along X with an arrow turning round it, front side upward.

#include <iterator>

#include "win/resources/resource_data.h"
#include "win/resources/strip_bitmap_legend.h"

namespace {

// One string a pixel row, as the picture reads.
// clang-format off
const char* const rows[] = {
    "....................",
    "....................",
    ".........ggg........",
    "........g....r......",
    ".......g....rrr.....",
    ".......g...rrrrr....",
    ".......g.....r......",
    ".......g.....r......",
    ".......g.....r....#.",
    ".############r#####.",
    ".############r#####.",
    ".......g.....r....#.",
    ".......g.....r......",
    ".......g.....r......",
    ".......g.....r......",
    ".......g.....r......",
    ".......g.....r......",
    "........r....r......",
    ".........rrrr.......",
    "....................",
};
// clang-format on

}  // namespace

const IMAGE_DATA BITMAP_ED_ROT_XN = {20, 20, STRIP_BITMAP_LEGEND,
                                     int(std::size(STRIP_BITMAP_LEGEND)), rows};
