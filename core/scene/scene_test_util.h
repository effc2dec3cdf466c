#pragma once

// Helpers shared by the scene tests: allocators that fail on demand or mark hmem, small
// scene builders, and files in memory.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "core/scene/scene_defaults.h"

namespace scene_test {

// A heap allocator that refuses every allocation after the first `budget` (negative: never)
// and gives every record the hmem word `mark`.
class TestAllocator final : public RecordAllocator {
  public:
    explicit TestAllocator(long budget = -1, std::uint16_t mark = 0)
        : budget_(budget), mark_(mark) {}
    void* Allocate(std::size_t size) override {
        if (budget_ == 0) return nullptr;
        if (budget_ > 0) --budget_;
        auto* record = static_cast<RECORD*>(heap_.Allocate(size));
        if (record != nullptr) record->hmem = mark_;
        return record;
    }
    void Release(RECORD* record) override { heap_.Release(record); }
    int live() const { return heap_.live(); }

  private:
    HeapAllocator heap_;
    long budget_;
    std::uint16_t mark_;
};

inline COL* AddCol(RecordAllocator& alloc, TEX* tex, double pos, double r, double g, double b,
                   double a = 0.0) {
    COL* last = tex->cols;
    while (last != nullptr && last->next != nullptr) last = last->next;
    COL* col = CreateInList(alloc, &tex->cols, last);
    SetColDefaults(col, pos);
    col->r = r;
    col->g = g;
    col->b = b;
    col->a = a;
    return col;
}

inline TEX* AddTex(RecordAllocator& alloc, ED_OBJ* object, std::uint16_t func = FUNC_MONOCHROME) {
    TEX* last = object->tex;
    while (last != nullptr && last->next != nullptr) last = last->next;
    TEX* tex = CreateInList(alloc, &object->tex, last);
    SetTexDefaults(tex);
    tex->func = func;
    return tex;
}

// An object of the given type at the front of the list, with one layer holding one colour,
// and a default quadric block for code 3.
inline ED_OBJ* AddObject(RecordAllocator& alloc, ED_OBJ** head, std::uint16_t type) {
    ED_OBJ* object = CreateInList(alloc, head, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(object, type);
    if (TypeCode(type) == TYPE_QUADRIC) {
        object->quadric = NewRecord<QUADRIC>(alloc);
        SetQuadricDefaults(object->quadric);
    }
    AddCol(alloc, AddTex(alloc, object), 0.5, 255, 255, 255);
    return object;
}

inline SCENE* NewScene(RecordAllocator& alloc) {
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    return scene;
}

// Everything written to a file by `write`, as bytes.
template <class Write>
std::vector<std::uint8_t> Written(Write write) {
    std::FILE* file = std::tmpfile();
    bool ok = write(file);
    std::vector<std::uint8_t> bytes;
    if (ok) {
        std::rewind(file);
        int c;
        while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    }
    std::fclose(file);
    return bytes;
}

// A read-only stream over the bytes; the caller closes it.
inline std::FILE* OpenBytes(const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::tmpfile();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

inline std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}
inline std::uint32_t Long(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{Word(bytes, at)} | (std::uint32_t{Word(bytes, at + 2)} << 16);
}
inline double Double(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint64_t bits =
        std::uint64_t{Long(bytes, at)} | (std::uint64_t{Long(bytes, at + 4)} << 32);
    return std::bit_cast<double>(bits);
}

// The type words of an object list in list order.
inline std::vector<std::uint16_t> Types(const ED_OBJ* first) {
    std::vector<std::uint16_t> types;
    for (; first != nullptr; first = first->next) types.push_back(first->type);
    return types;
}

}  // namespace scene_test
