#pragma once

// Doubly linked record lists, addressed by the location of their head pointer, over a record
// allocator that each program supplies.

#include <cstddef>

#include "core/scene/records.h"

// The program's record allocator. Allocate returns a record of the given size, or null when
// memory is exhausted (lumo's never returns null: it ends the program instead). Release gives
// a record back; it may read the record's hmem word, which belongs to the allocator.
class RecordAllocator {
  public:
    virtual void* Allocate(std::size_t size) = 0;
    virtual void Release(RECORD* record) = 0;
    // Told before a large read: records of at most about `bytes` bytes are coming; and then
    // once the read is over. An allocator may make memory ready for them at once and give back
    // what was not taken; these do nothing.
    virtual void Expect(std::size_t bytes) { (void)bytes; }
    virtual void ExpectNoMore() {}

  protected:
    ~RecordAllocator() = default;
};

// Allocator over the C heap: contents zero-filled, hmem 0. Used by tests and tools.
class HeapAllocator final : public RecordAllocator {
  public:
    void* Allocate(std::size_t size) override;
    void Release(RECORD* record) override;
    int live() const { return live_; }

  private:
    int live_ = 0;
};

// Untyped list operations; they touch only next, prev and the head pointer.
void LinkRecord(RECORD** head, RECORD* after, RECORD* node);
RECORD* UnlinkRecord(RECORD** head, RECORD* node);
RECORD* CreateRecordInList(RecordAllocator& alloc, RECORD** head, RECORD* after, std::size_t size);
RECORD* RemoveAndReleaseRecord(RecordAllocator& alloc, RECORD** head, RECORD* node);
void ReleaseRecordList(RecordAllocator& alloc, RECORD** head);

// Typed front ends for every record kind.
template <class T>
RECORD** AsRecordHead(T** head) {
    static_assert(IsRecord<T>);
    return reinterpret_cast<RECORD**>(head);
}
template <class T>
void Link(T** head, T* after, T* node) {
    LinkRecord(AsRecordHead(head), reinterpret_cast<RECORD*>(after),
               reinterpret_cast<RECORD*>(node));
}
template <class T>
T* Unlink(T** head, T* node) {
    return reinterpret_cast<T*>(UnlinkRecord(AsRecordHead(head), reinterpret_cast<RECORD*>(node)));
}
template <class T>
T* CreateInList(RecordAllocator& alloc, T** head, T* after) {
    return reinterpret_cast<T*>(
        CreateRecordInList(alloc, AsRecordHead(head), reinterpret_cast<RECORD*>(after), sizeof(T)));
}
template <class T>
T* RemoveAndRelease(RecordAllocator& alloc, T** head, T* node) {
    return reinterpret_cast<T*>(
        RemoveAndReleaseRecord(alloc, AsRecordHead(head), reinterpret_cast<RECORD*>(node)));
}
template <class T>
void ReleaseList(RecordAllocator& alloc, T** head) {
    ReleaseRecordList(alloc, AsRecordHead(head));
}
// A record that is in no list (a SCENE, a QUADRIC block).
template <class T>
T* NewRecord(RecordAllocator& alloc) {
    static_assert(IsRecord<T>);
    return static_cast<T*>(alloc.Allocate(sizeof(T)));
}
template <class T>
void ReleaseRecord(RecordAllocator& alloc, T* record) {
    alloc.Release(reinterpret_cast<RECORD*>(record));
}

// Gives record every field of value but the prefix: its place in its list (next, prev) and
// its memory handle (hmem) stay as they are.
template <class T>
void AssignValue(T* record, const T& value) {
    static_assert(IsRecord<T>);
    T* const next = record->next;
    T* const prev = record->prev;
    const std::uint16_t hmem = record->hmem;
    *record = value;
    record->next = next;
    record->prev = prev;
    record->hmem = hmem;
}

// Record-specific releases.
void ReleaseTextureList(RecordAllocator& alloc, TEX** head);
// Releases the object with its quadric block, texture list and both child lists, and takes
// it out of the list at head; returns what unlink returns.
ED_OBJ* ReleaseObject(RecordAllocator& alloc, ED_OBJ** head, ED_OBJ* object);
void ReleaseScene(RecordAllocator& alloc, SCENE* scene);
