// LUMO_EDIT_ICON, the editor window's icon: a wireframe sphere inside the grid box, in the
// editor's colours.

#include <iterator>

#include "win/resources/resource_data.h"

namespace {

// No entry is transparent, so the '.' ground is painted too and the icon is a full grey square.
const PIXEL_LEGEND legend[] = {
    {'.', RGB(130, 130, 130)},
    {'g', RGB(50, 50, 50)},
    {'w', RGB(255, 255, 255)},
};

// The picture is its own mirror image, both left to right and top to bottom: string n equals
// string 31 - n, counted from 0. An edit to one quarter has to be repeated in the other three to
// keep that. The sphere spans rows and columns 7 to 24.
const char* const rows[] = {
    "g.g..........................g.g", ".gg..........................gg.",
    "gggggggggggggggggggggggggggggggg", "..gg........................gg..",
    "..g.g......................g.g..", "..g..g....................g..g..",
    "..g...g..................g...g..", "..g....ggggggwwwwwwgggggg....g..",
    "..g....g...wwwwwwwwww...g....g..", "..g....g..ww..w..w..ww..g....g..",
    "..g....g.w............w.g....g..", "..g....gww...w....w...wwg....g..",
    "..g....gw....w....w....wg....g..", "..g....ww..wwwwwwwwww..ww....g..",
    "..g....www...w....w...www....g..", "..g....ww....w....w....ww....g..",
    "..g....ww....w....w....ww....g..", "..g....www...w....w...www....g..",
    "..g....ww..wwwwwwwwww..ww....g..", "..g....gw....w....w....wg....g..",
    "..g....gww...w....w...wwg....g..", "..g....g.w............w.g....g..",
    "..g....g..ww..w..w..ww..g....g..", "..g....g...wwwwwwwwww...g....g..",
    "..g....ggggggwwwwwwgggggg....g..", "..g...g..................g...g..",
    "..g..g....................g..g..", "..g.g......................g.g..",
    "..gg........................gg..", "gggggggggggggggggggggggggggggggg",
    ".gg..........................gg.", "g.g..........................g.g",
};

}  // namespace

// Width and height are literals, so a row added to or taken from the picture needs the second 32
// changed as well.
const IMAGE_DATA ICON_LUMO_EDIT = {32, 32, legend, int(std::size(legend)), rows};
