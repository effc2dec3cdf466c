#include "win/tracer/tracer_index.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

namespace {

// Threads a build may use while the window waits for it: the index is the same for every
// count, and beyond a few the build of 100,000 objects gains little.
constexpr unsigned BUILD_THREADS = 8;

bool SameBits(const VECTOR& a, const VECTOR& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TracerIndex::Print TracerIndex::PrintOf(const ED_OBJ* object) {
    Print print{object->pos, object->size, object->type, 0};
    if (object->operands) print.operands |= OPERANDS;
    for (const ED_OBJ* b = object->operands; b; b = b->next) {
        if (b->type & OP_AND_NOT) {
            print.operands |= ANY_AND_NOT;
            break;
        }
    }
    return print;
}

bool TracerIndex::Same(const Print& a, const Print& b) {
    return a.type == b.type && a.operands == b.operands && SameBits(a.pos, b.pos) &&
           SameBits(a.size, b.size);
}

bool TracerIndex::Matches(const ED_OBJ* head) const {
    std::size_t i = 0;
    for (const ED_OBJ* o = head; o; o = o->next, ++i) {
        if (i == objects_.size() || objects_[i] != o || !Same(prints_[i], PrintOf(o))) {
            return false;
        }
    }
    return i == objects_.size();
}

void TracerIndex::Update(SCENE* scene) {
    if (!scene || search_ == Search::Plain) {
        Release();
        return;
    }
    if (scene == scene_ && Matches(scene->objects)) return;
    Build(scene);
}

void TracerIndex::Update(SCENE* scene, std::uint32_t revision) {
    if (scene && scene == scene_ && revision == revision_ && search_ == Search::Indexed) return;
    Update(scene);
    revision_ = revision;
}

void TracerIndex::Build(SCENE* scene) {
    // The old index goes first, so that the two are never held at once.
    Release();
    try {
        objects_ = ObjectsByPosition(scene->objects);
        prints_.reserve(objects_.size());
        for (const ED_OBJ* o : objects_) prints_.push_back(PrintOf(o));
        const int threads =
            static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, BUILD_THREADS));
        index_ = ObjectIndex(scene->objects, {ObjectIndex::DEFAULT_LEAF_SIZE, threads});
    } catch (const std::bad_alloc&) {
        // The plain search needs no memory: the pictures stay the same, only slower.
        Release();
        return;
    }
    scene_ = scene;
    ++builds_;
}

TraceContext TracerIndex::Context(SCENE* scene) const {
    if (!scene_ || scene != scene_) return TraceContext{scene};
    return TraceContext{scene, &index_, objects_};
}

void TracerIndex::Release() {
    scene_ = nullptr;
    index_ = ObjectIndex();
    std::vector<const ED_OBJ*>().swap(objects_);
    std::vector<Print>().swap(prints_);
}

void TracerIndex::SetSearch(Search search) {
    search_ = search;
    if (search_ == Search::Plain) Release();
}

std::size_t TracerIndex::MemoryBytes() const {
    return index_.MemoryBytes() + objects_.capacity() * sizeof(ED_OBJ*) +
           prints_.capacity() * sizeof(Print);
}
