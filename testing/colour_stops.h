#pragma once

// Colour tables for tests: stops written as values and appended to a table in the order given.

#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"

namespace lumo_test {

// One stop of a colour table: its position and colour; opaque unless an alpha is given.
struct Stop {
    double pos;
    double r, g, b;
    double a = 0;
};

// Appends the stops behind the last stop of the table, in the order given, and returns the
// table's last stop (null for an empty table given no stops).
inline COL* AppendStops(RecordAllocator& alloc, COL** table, const std::vector<Stop>& stops) {
    COL* last = *table;
    while (last != nullptr && last->next != nullptr) last = last->next;
    for (const Stop& s : stops) {
        last = CreateInList(alloc, table, last);
        last->pos = s.pos;
        last->r = s.r;
        last->g = s.g;
        last->b = s.b;
        last->a = s.a;
    }
    return last;
}

}  // namespace lumo_test
