#include "core/scene/scene_clone.h"

#include <vector>

namespace {

// Copies the list at from into head, record by record in order: each copy takes the value of
// its source and is linked in, then copyOwned(copy, source) copies what the record owns
// (false: out of memory, as is a record that cannot be made).
template <class T, class CopyOwned>
bool CloneList(RecordAllocator& alloc, const T* from, T** head, CopyOwned copyOwned) {
    T* last = nullptr;
    for (; from != nullptr; from = from->next) {
        T* copy = CreateInList(alloc, head, last);
        if (copy == nullptr) return false;
        AssignValue(copy, *from);
        last = copy;
        if (!copyOwned(copy, *from)) return false;
    }
    return true;
}

bool CloneColList(RecordAllocator& alloc, const COL* from, COL** head) {
    return CloneList(alloc, from, head, [](COL*, const COL&) { return true; });
}

bool CloneTexList(RecordAllocator& alloc, const TEX* from, TEX** head) {
    return CloneList(alloc, from, head, [&alloc](TEX* tex, const TEX& source) {
        // The colour table is copied record by record.
        tex->cols = nullptr;
        return CloneColList(alloc, source.cols, &tex->cols);
    });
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
    auto copyOwned = [&](ED_OBJ* object, const ED_OBJ& source) {
        // The links below the object are copied afterwards.
        object->linked = nullptr;
        object->operands = nullptr;
        object->quadric = nullptr;
        object->tex = nullptr;
        if (source.quadric != nullptr) {
            QUADRIC* quadric = NewRecord<QUADRIC>(alloc);
            if (quadric == nullptr) return false;
            AssignValue(quadric, *source.quadric);
            quadric->next = nullptr;
            quadric->prev = nullptr;
            object->quadric = quadric;
        }
        if (!CloneTexList(alloc, source.tex, &object->tex)) return false;
        if (source.linked != nullptr) pending.push_back({source.linked, &object->linked});
        if (source.operands != nullptr) pending.push_back({source.operands, &object->operands});
        return true;
    };
    while (!pending.empty()) {
        PendingList list = pending.back();
        pending.pop_back();
        if (!CloneList(alloc, list.from, list.head, copyOwned)) return false;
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

TEX* CloneTextureList(RecordAllocator& alloc, const TEX* first) {
    TEX* head = nullptr;
    if (!CloneTexList(alloc, first, &head)) ReleaseTextureList(alloc, &head);
    return head;
}

COL* CloneColourList(RecordAllocator& alloc, const COL* first) {
    COL* head = nullptr;
    if (!CloneColList(alloc, first, &head)) ReleaseList(alloc, &head);
    return head;
}
