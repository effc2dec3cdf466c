#include "core/engine/tracing_copy.h"

#include <new>

namespace {

// The objects of the list and of every operand list below it.
std::size_t CountObjects(const ED_OBJ* first) {
    std::size_t count = 0;
    for (const ED_OBJ* o = first; o != nullptr; o = o->next) {
        count += 1 + CountObjects(o->operands);
    }
    return count;
}

}  // namespace

std::unique_ptr<TracingCopy> TracingCopy::Of(const SCENE* scene) {
    try {
        std::unique_ptr<TracingCopy> copy(new TracingCopy);
        copy->scene_ = *scene;
        copy->scene_.next = nullptr;
        copy->scene_.prev = nullptr;
        // Every record is placed before any pointer to it is taken.
        copy->objects_.reserve(CountObjects(scene->objects));
        copy->scene_.objects = copy->CopyList(scene->objects);
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Scenes read from files nest operands at most MAX_OBJECT_NESTING deep, so the recursion
// stays shallow.
ED_OBJ* TracingCopy::CopyList(const ED_OBJ* first) {
    ED_OBJ* head = nullptr;
    ED_OBJ* last = nullptr;
    for (const ED_OBJ* o = first; o != nullptr; o = o->next) {
        ED_OBJ& copy = objects_.emplace_back(*o);
        copy.prev = last;
        copy.next = nullptr;
        if (last != nullptr) {
            last->next = &copy;
        } else {
            head = &copy;
        }
        last = &copy;
        copy.operands = CopyList(o->operands);
    }
    return head;
}
