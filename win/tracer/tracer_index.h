#pragma once

// The spatial index a tracer window traces through, kept in step with the project's scene.
//
// The records of a scene change only while a message is handled, and the tracer window handles
// messages only between two pixels (and between two lines). So the index is checked there and
// nowhere else: Update compares an exact copy of what the index was built from with the
// scene's top-level objects and builds a new index when anything differs. Pixels traced through
// it are the pixels of the plain search over the list, bit for bit.
//
// The copy holds, per top-level object in list order, its record's address, type word,
// position, size and whether it has operands and an AND NOT operand among them: everything the
// index reads of the records, the address included, which the index keeps (the rest it reads
// from the records themselves when a ray is traced). Values are compared by their bits, so no rounding, no NaN and no reused address can
// keep a stale index.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/engine/object_index.h"
#include "core/engine/trace_context.h"
#include "core/scene/records.h"

class TracerIndex {
  public:
    // Plain: every ray tests every object, as without an index (for comparing the two).
    enum class Search { Indexed, Plain };

    TracerIndex() = default;
    TracerIndex(const TracerIndex&) = delete;
    TracerIndex& operator=(const TracerIndex&) = delete;

    // Makes the index that of the scene's objects as they are now: keeps it when nothing it was
    // built from changed, builds a new one otherwise. No scene, or the plain search, releases
    // it. When memory for a new index cannot be had, the scene is traced plainly until a later
    // Update succeeds.
    void Update(SCENE* scene);
    // The same, given the project's scene revision (scene_edit.h): an index built for this
    // scene at this revision is kept without looking at the objects, so a message that changed
    // nothing costs one comparison.
    void Update(SCENE* scene, std::uint32_t revision);

    // How to trace the scene: through the index when the last Update built it for this scene,
    // plainly otherwise. Valid until the next Update or Release.
    TraceContext Context(SCENE* scene) const;

    // Frees the index and the copy it was built from.
    void Release();

    void SetSearch(Search search);
    Search search() const { return search_; }
    // Indexes built so far; the objects the current one holds (0 without one); the heap memory
    // it takes with its copy of the list.
    long long Builds() const { return builds_; }
    std::size_t Objects() const { return scene_ ? objects_.size() : 0; }
    std::size_t MemoryBytes() const;

  private:
    // What the index took from one top-level object, besides the record's address.
    struct Print {
        VECTOR pos;
        VECTOR size;
        std::uint16_t type;
        std::uint8_t operands;  // OPERANDS and ANY_AND_NOT bits
    };
    static constexpr std::uint8_t OPERANDS = 1;
    static constexpr std::uint8_t ANY_AND_NOT = 2;

    static Print PrintOf(const ED_OBJ* object);
    static bool Same(const Print& a, const Print& b);
    bool Matches(const ED_OBJ* head) const;
    void Build(SCENE* scene);

    Search search_ = Search::Indexed;
    SCENE* scene_ = nullptr;      // the scene the index was built for; null without one
    std::uint32_t revision_ = 0;  // the revision it was last found up to date at
    ObjectIndex index_;
    std::vector<const ED_OBJ*> objects_;  // the records by list position, as the index is queried
    std::vector<Print> prints_;           // in list order
    long long builds_ = 0;
};
