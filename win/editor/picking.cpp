/*
 * Finds the record under a click by projecting positions to the window, and turns mouse moves into
 * world displacements by running that mapping backwards. PickObject searches through FirstHit and
 * marks only the record found; DragDelta measures from lastMouse, which it advances on each call.
 */
#include "win/editor/picking.h"

#include <cmath>
#include <cstdint>

#include "core/engine/vector.h"
#include "win/editor/selection.h"
#include "win/editor/view.h"

namespace {

bool Hit(const EDITSTATE& state, const ViewProjection& view, const ED_OBJ& object, double x,
         double y) {
    const ScreenOffset at = WindowPosition(state, view.Project(view.Transform(object.pos)));
    return std::fabs(at.sx - x) < PICK_RADIUS && std::fabs(at.sy - y) < PICK_RADIUS;
}

ED_OBJ* FirstHit(const EDITSTATE& state, double x, double y) {
    const ViewProjection view(state);
    auto hit = [&](const ED_OBJ* o) { return Hit(state, view, *o, x, y); };
    for (ED_OBJ* o = state.scene->objects; o; o = o->next) {
        if (hit(o)) return o;
        for (ED_OBJ* k = o->operands; k; k = k->next)
            if (hit(k)) return k;
        for (ED_OBJ* k = o->linked; k; k = k->next)
            if (hit(k)) return k;
    }
    for (ED_OBJ* l = state.scene->lights; l; l = l->next)
        if (hit(l)) return l;
    return nullptr;
}

}  // namespace

ED_OBJ* PickObject(const EDITSTATE& state, double x, double y) {
    if (!state.scene) return nullptr;
    ED_OBJ* hit = FirstHit(state, x, y);
    if (hit) SetMark(hit);
    return hit;
}

VECTOR DragDelta(EDITSTATE& state, int x, int y) {
    // Mouse positions are 16-bit client coordinates; so are their differences.
    const std::int16_t dx = std::int16_t(x - state.lastMouse.x);
    const std::int16_t dy = std::int16_t(y - state.lastMouse.y);
    // Stored before the empty-area return, so the next move does not include this one again.
    state.lastMouse = {x, y};
    const int W = state.area.right, H = state.area.bottom;
    if (W <= 0 || H <= 0) return {0, 0, 0};
    const double Dz = state.viewPos.z;
    // With width 400 and eye z -200, 10 pixels to the right give -5, which becomes +5 when x is
    // negated after the turn; a downward move already has the negative sign world y needs.
    VECTOR d = {double(dx) / W * Dz, double(dy) / H * Dz, 0};
    d = Rotate(d, state.viewRot.x, state.viewRot.y, state.viewRot.z);
    d.x = -d.x;
    return d;
}
