#include "core/scene/scene_clone.h"

#include <vector>

namespace {

bool CloneColList(RecordAllocator& alloc, const COL* from, COL** head) {
    COL* last = nullptr;
    for (; from != nullptr; from = from->next) {
        COL* col = CreateInList(alloc, head, last);
        if (col == nullptr) return false;
        AssignValue(col, *from);
        last = col;
    }
    return true;
}

bool CloneTexList(RecordAllocator& alloc, const TEX* from, TEX** head) {
    TEX* last = nullptr;
    for (; from != nullptr; from = from->next) {
        TEX* tex = CreateInList(alloc, head, last);
        if (tex == nullptr) return false;
        // Everything but the prefix and the colour table, which is copied record by record.
        AssignValue(tex, *from);
        tex->cols = nullptr;
        last = tex;
        if (!CloneColList(alloc, from->cols, &tex->cols)) return false;
    }
    return true;
}

// One child list still to copy: the source's first object and the head that receives it.
struct PendingList {
    const ED_OBJ* from;
    ED_OBJ** head;
};

// Copies an object list and, through a work list instead of recursion, every list below it.
// Each new record is linked into the copy before anything else happens, so on failure the
// caller releases the copy as a whole.
bool CloneObjectTree(RecordAllocator& alloc, const ED_OBJ* first, ED_OBJ** head) {
    std::vector<PendingList> pending{{first, head}};
    while (!pending.empty()) {
        PendingList list = pending.back();
        pending.pop_back();
        ED_OBJ* last = nullptr;
        for (const ED_OBJ* from = list.from; from != nullptr; from = from->next) {
            ED_OBJ* object = CreateInList(alloc, list.head, last);
            if (object == nullptr) return false;
            // Everything but the prefix and the links below the object, copied afterwards.
            AssignValue(object, *from);
            object->linked = nullptr;
            object->operands = nullptr;
            object->quadric = nullptr;
            object->tex = nullptr;
            last = object;
            if (from->quadric != nullptr) {
                QUADRIC* quadric = NewRecord<QUADRIC>(alloc);
                if (quadric == nullptr) return false;
                AssignValue(quadric, *from->quadric);
                quadric->next = nullptr;
                quadric->prev = nullptr;
                object->quadric = quadric;
            }
            if (!CloneTexList(alloc, from->tex, &object->tex)) return false;
            if (from->linked != nullptr) pending.push_back({from->linked, &object->linked});
            if (from->operands != nullptr) pending.push_back({from->operands, &object->operands});
        }
    }
    return true;
}

}  // namespace

SCENE* CloneScene(RecordAllocator& alloc, const SCENE* scene) {
    if (scene == nullptr) return nullptr;
    SCENE* copy = NewRecord<SCENE>(alloc);
    if (copy == nullptr) return nullptr;
    copy->next = nullptr;
    copy->prev = nullptr;
    copy->cam_pos = scene->cam_pos;
    copy->cam_rot = scene->cam_rot;
    copy->aspect = scene->aspect;
    copy->objects = nullptr;
    copy->lights = nullptr;
    if (!CloneObjectTree(alloc, scene->objects, &copy->objects) ||
        !CloneObjectTree(alloc, scene->lights, &copy->lights)) {
        ReleaseScene(alloc, copy);
        return nullptr;
    }
    return copy;
}

ED_OBJ* CloneObject(RecordAllocator& alloc, const ED_OBJ* object) {
    if (object == nullptr) return nullptr;
    // Copy the object alone: a one-record source list is the object without its followers.
    ED_OBJ alone = *object;
    alone.next = nullptr;
    alone.prev = nullptr;
    ED_OBJ* head = nullptr;
    if (!CloneObjectTree(alloc, &alone, &head)) {
        if (head != nullptr) ReleaseObject(alloc, &head, head);
        return nullptr;
    }
    return head;
}
