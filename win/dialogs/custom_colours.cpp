/*
 * The array is built on the first call; each caller gets the same writable storage, so edits there
 * persist.
 */
#include "win/dialogs/custom_colours.h"

namespace {

struct Greys {
    COLORREF colours[CUSTOM_COLOUR_COUNT];
    Greys() {
        for (int i = 0; i < CUSTOM_COLOUR_COUNT; ++i) {
            int level = 255 - 16 * i;
            colours[i] = RGB(level, level, level);
        }
    }
};

}  // namespace

COLORREF* CustomColours() {
    static Greys greys;
    return greys.colours;
}
