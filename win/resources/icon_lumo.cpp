// LUMO_ICON, the project window's icon: a shaded red sphere over a chess floor.

#include <iterator>

#include "win/resources/resource_data.h"

namespace {

// The digits run from the darkest red, 1, to the lightest, 4, so the shading can be read straight
// from the picture. A space is transparent, whereas '#' is opaque black.
const PIXEL_LEGEND legend[] = {
    {' ', IMAGE_TRANSPARENT},  {'#', RGB(0, 0, 0)},     {'w', RGB(255, 255, 255)},
    {'1', RGB(96, 0, 0)},      {'2', RGB(150, 16, 16)}, {'3', RGB(205, 40, 40)},
    {'4', RGB(255, 110, 110)},
};

// Two pixel rows stand on each source line, 32 strings of 32 characters. The comma between them
// matters: without it the compiler joins both into one string and every later row moves up. The
// floor begins at the nineteenth string, and from there on no pixel is transparent.
const char* const rows[] = {
    "                                ", "                                ",
    "            44443333            ", "          444444433332          ",
    "         44444444433322         ", "        4444444444333322        ",
    "       444444444443333221       ", "       444444444433333221       ",
    "      34444444444333322211      ", "      34444444443333322211      ",
    "      34444444433333322211      ", "      34444444333333222111      ",
    "      33344333333332222111      ", "      33333333333322221111      ",
    "      33333333333222221111      ", "      23333333322222211111      ",
    "       223333222222211111       ", "       222222222221111111       ",
    "#w##w##w2222222211111111#w##w##w", "w###ww###11111111111111#ww###ww#",
    "w#w#ww#w#w111111111111#w#ww#w#w#", "#w##w#w#w#w#11111111##w#w#w#w##w",
    "w#ww#w##w#ww#ww#w##w#ww#ww#w##w#", "#ww##w##w##ww#ww##w##w##ww#ww##w",
    "#ww##ww#ww##ww##ww##ww#ww##ww##w", "#ww##ww###ww##ww##ww##ww###ww##w",
    "ww##ww###ww###ww##www##ww###ww##", "www##www###ww###www##www##www###",
    "ww##www###www###www###www##www##", "###wwww###www###www###www###wwww",
    "ww####www####www###wwww###www###", "w####wwww###wwww####www####www##",
};

}  // namespace

// The legend's length is computed, but the height is written by hand and must match the number of
// strings.
const IMAGE_DATA ICON_LUMO = {32, 32, legend, int(std::size(legend)), rows};
