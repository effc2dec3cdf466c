#include "win/dialogs/colour_stops.h"

#include <cmath>

COL* PickStop(COL* table, double v) {
    COL* picked = nullptr;
    for (COL* stop = table; stop; stop = stop->next) {
        if (stop->pos - v < 0.05) picked = stop;
    }
    return picked;
}

int CountStops(const COL* table) {
    int count = 0;
    for (const COL* stop = table; stop; stop = stop->next) ++count;
    return count;
}

int LowByte(double value) {
    // fmod is exact, so even values far beyond the int range keep their true low bits.
    if (!std::isfinite(value)) return 0;
    double m = std::fmod(std::trunc(value), 256.0);
    if (m < 0) m += 256.0;
    return static_cast<int>(m);
}
