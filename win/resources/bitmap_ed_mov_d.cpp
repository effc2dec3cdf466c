// Tool-strip bitmap ED_MOV_D, 20 x 20 pixels on a light grey ground:
// an arrow pointing down.

#include <iterator>

#include "win/resources/resources.h"
#include "win/resources/strip_bitmap_legend.h"

namespace {

// One string a pixel row, as the picture reads.
// clang-format off
const char* const rows[] = {
    "....................",
    "....................",
    "....................",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    ".........bb.........",
    "....bbbbbbbbbbbb....",
    ".....bbbbbbbbbb.....",
    "......bbbbbbbb......",
    ".......bbbbbb.......",
    "........bbbb........",
    ".........bb.........",
    "....................",
    "....................",
    "....................",
};
// clang-format on

const IMAGE_DATA bitmap = {20, 20, STRIP_BITMAP_LEGEND, int(std::size(STRIP_BITMAP_LEGEND)), rows};

const ResourceRegistration registration(ResourceKind::Bitmap, "ED_MOV_D", &bitmap);

}  // namespace
