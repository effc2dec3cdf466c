/*
 * Pairs the name of each texture function with its code and finds a code's row by a linear search
 * from the top.
 */
#include "win/dialogs/function_list.h"

#include "core/scene/records.h"

const FunctionEntry FUNCTION_ENTRIES[FUNCTION_ENTRY_COUNT] = {
    {"Monochrome", FUNC_MONOCHROME}, {"Chess", FUNC_CHESS},   {"Chess 1", FUNC_CHESS1},
    {"Stripes", FUNC_STRIPES},       {"Wood", FUNC_WOOD},     {"Sine", FUNC_SINE},
    {"Cosine", FUNC_COSINE},         {"Noise", FUNC_NOISE},   {"Turbulence", FUNC_TURBULENCE},
    {"Mandelbrot", FUNC_MANDELBROT}, {"DNoise", FUNC_DNOISE}, {"Waves", FUNC_WAVES},
};

// FUNC_CHESS1 gives 2, its row, whatever the code's own number is.
int FunctionListPosition(std::uint16_t code) {
    for (int i = 0; i < FUNCTION_ENTRY_COUNT; ++i) {
        if (FUNCTION_ENTRIES[i].code == code) return i;
    }
    return -1;
}
