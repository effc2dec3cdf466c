#include "core/engine/colour_table.h"

COL ColorAt(const COL* first, double v) {
    if (first == nullptr) {
        return COL{nullptr, nullptr, 0, 0.0, 0.0, 0.0, 0.0, 0.0};
    }
    // Clamp to 0..1; a value that is not a number is looked up at 1.
    double x;
    if (!(v <= 1)) {
        x = 1;
    } else {
        x = v < 0 ? 0 : v;
    }
    if (first->next == nullptr || first->pos > x) {
        return *first;
    }
    // The first pair in list order that brackets x; the table need not be sorted.
    const COL* cur = first;
    while (cur->next != nullptr) {
        const COL* up = cur->next;
        if (cur->pos <= x && up->pos >= x) {
            double w = up->pos - cur->pos;
            double t = w == 0 ? 0 : (x - cur->pos) / w;
            COL c{nullptr, nullptr, 0, 0.0, 0.0, 0.0, 0.0, 0.0};
            c.r = (1 - t) * cur->r + t * up->r;
            c.g = (1 - t) * cur->g + t * up->g;
            c.b = (1 - t) * cur->b + t * up->b;
            c.a = (1 - t) * cur->a + t * up->a;
            return c;
        }
        cur = up;
    }
    // x lies beyond the stops reached: the last stop.
    return *cur;
}
