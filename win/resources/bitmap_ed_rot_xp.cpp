// Tool-strip bitmap ED_ROT_XP, 20 x 20 pixels on a light grey ground:
// a rod along X with an arrow turning round it, front side downward.

#include <iterator>

#include "win/resources/resource_data.h"
#include "win/resources/strip_bitmap_legend.h"

namespace {

// One string a pixel row, as the picture reads.
// clang-format off
const char* const rows[] = {
    "....................",
    ".........rrrr.......",
    "........r....r......",
    ".......g.....r......",
    ".......g.....r......",
    ".......g.....r......",
    ".......g.....r......",
    ".......g.....r......",
    ".......g.....r....#.",
    ".############r#####.",
    ".############r#####.",
    ".......g.....r....#.",
    ".......g.....r......",
    ".......g.....r......",
    ".......g...rrrrr....",
    ".......g....rrr.....",
    "........g....r......",
    ".........ggg........",
    "....................",
    "....................",
};
// clang-format on

}  // namespace

const IMAGE_DATA BITMAP_ED_ROT_XP = {20, 20, STRIP_BITMAP_LEGEND,
                                     int(std::size(STRIP_BITMAP_LEGEND)), rows};
