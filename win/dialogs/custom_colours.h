#pragma once

// The sixteen custom colours of the colour chooser. They belong to the whole run of the
// program, not to one dialog, so that colours mixed in one colour-table dialog are offered
// again in the next: one array for the process, starting as the greys 255, 239, ..., 15.

#include "platform/win16/win16.h"

constexpr int CUSTOM_COLOUR_COUNT = 16;

COLORREF* CustomColours();
