#pragma once

// The colours of the twelve tool-strip bitmaps (all from the 16-colour palette): the light
// grey ground, black axes, dark grey for what lies behind an axis, dark red rotation arrows
// and dark blue move arrows.

#include "platform/win16/win16.h"

inline constexpr PIXEL_LEGEND STRIP_BITMAP_LEGEND[] = {
    {'.', RGB(192, 192, 192)}, {'#', RGB(0, 0, 0)},   {'g', RGB(128, 128, 128)},
    {'r', RGB(128, 0, 0)},     {'b', RGB(0, 0, 128)},
};
