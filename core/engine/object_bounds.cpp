/*
 * Dispatches on the object's type to its primitive's own bounds function.
 */
#include "core/engine/object_bounds.h"

bool ObjectBox(const ED_OBJ* object, BOX* box) {
    const PRIMITIVE* primitive = PrimitiveOf(object->type);
    if (primitive == nullptr || primitive->bounds == nullptr) {
        return false;
    }
    // Required by the call, then dropped.
    SHAPE shape;
    return primitive->bounds(object, box, &shape);
}
