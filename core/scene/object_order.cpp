#include "core/scene/object_order.h"

#include <vector>

#include "core/scene/record_list.h"

namespace {

// Reverses the lists through a work list rather than recursion, so any depth is safe.
void ReverseAll(std::vector<ED_OBJ**> pending) {
    while (!pending.empty()) {
        ED_OBJ** head = pending.back();
        pending.pop_back();
        ED_OBJ* reversed = nullptr;
        while (*head != nullptr) {
            ED_OBJ* object = *head;
            Unlink(head, object);
            Link(&reversed, static_cast<ED_OBJ*>(nullptr), object);
            pending.push_back(&object->linked);
            pending.push_back(&object->operands);
        }
        *head = reversed;
    }
}

}  // namespace

void ReverseObjectLists(SCENE* scene) { ReverseAll({&scene->objects, &scene->lights}); }

void ReverseChildLists(ED_OBJ* object) { ReverseAll({&object->linked, &object->operands}); }
