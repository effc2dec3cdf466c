#include "core/scene/record_list.h"

#include <cstdlib>

void* HeapAllocator::Allocate(std::size_t size) {
    void* record = std::calloc(1, size);
    if (record != nullptr) ++live_;
    return record;
}

void HeapAllocator::Release(RECORD* record) {
    if (record == nullptr) return;
    std::free(record);
    --live_;
}

void LinkRecord(RECORD** head, RECORD* after, RECORD* node) {
    node->next = nullptr;
    node->prev = nullptr;
    if (*head == nullptr) {
        // An empty list: the node becomes the head whatever after says.
        *head = node;
    } else if (after == nullptr) {
        node->next = *head;
        (*head)->prev = node;
        *head = node;
    } else {
        node->next = after->next;
        if (after->next != nullptr) after->next->prev = node;
        node->prev = after;
        after->next = node;
    }
}

RECORD* UnlinkRecord(RECORD** head, RECORD* node) {
    if (node->next == nullptr && node->prev == nullptr) {
        *head = nullptr;
        return nullptr;
    }
    RECORD* current = nullptr;
    if (node->prev != nullptr) {
        node->prev->next = node->next;
        current = node->prev;
    } else {
        *head = node->next;
    }
    if (node->next != nullptr) {
        node->next->prev = node->prev;
        if (current == nullptr) current = node->next;
    }
    // The node keeps its own links; callers that reuse it link it again, which resets them.
    return current;
}

RECORD* CreateRecordInList(RecordAllocator& alloc, RECORD** head, RECORD* after, std::size_t size) {
    auto* node = static_cast<RECORD*>(alloc.Allocate(size));
    if (node != nullptr) LinkRecord(head, after, node);
    return node;
}

RECORD* RemoveAndReleaseRecord(RecordAllocator& alloc, RECORD** head, RECORD* node) {
    if (node == nullptr) return nullptr;
    RECORD* current = UnlinkRecord(head, node);
    alloc.Release(node);
    return current;
}

void ReleaseRecordList(RecordAllocator& alloc, RECORD** head) {
    while (*head != nullptr) RemoveAndReleaseRecord(alloc, head, *head);
}

void ReleaseTextureList(RecordAllocator& alloc, TEX** head) {
    while (*head != nullptr) {
        ReleaseList(alloc, &(*head)->cols);
        RemoveAndRelease(alloc, head, *head);
    }
}

namespace {

// Moves every object of a child list onto a stack threaded through next; the list is left
// empty. The stack's records belong to no list any more, so their next word is free to use.
void PushChildren(ED_OBJ** list, ED_OBJ** stack) {
    ED_OBJ* child = *list;
    *list = nullptr;
    while (child != nullptr) {
        ED_OBJ* following = child->next;
        child->next = *stack;
        *stack = child;
        child = following;
    }
}

}  // namespace

ED_OBJ* ReleaseObject(RecordAllocator& alloc, ED_OBJ** head, ED_OBJ* object) {
    if (object == nullptr) return nullptr;
    ED_OBJ* current = Unlink(head, object);
    // The tree below the object is released without recursion, so no nesting depth can
    // exhaust the stack: every object waiting for release sits on a stack linked through next.
    object->next = nullptr;
    ED_OBJ* stack = object;
    while (stack != nullptr) {
        ED_OBJ* done = stack;
        stack = done->next;
        ReleaseTextureList(alloc, &done->tex);
        PushChildren(&done->linked, &stack);
        PushChildren(&done->operands, &stack);
        if (done->quadric != nullptr) {
            ReleaseRecord(alloc, done->quadric);
            done->quadric = nullptr;
        }
        ReleaseRecord(alloc, done);
    }
    return current;
}

void ReleaseScene(RecordAllocator& alloc, SCENE* scene) {
    if (scene == nullptr) return;
    while (scene->objects != nullptr) ReleaseObject(alloc, &scene->objects, scene->objects);
    while (scene->lights != nullptr) ReleaseObject(alloc, &scene->lights, scene->lights);
    ReleaseRecord(alloc, scene);
}
