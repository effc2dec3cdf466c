#pragma once

// A spatial index over the top-level objects of a list: a bounding-volume hierarchy of boxes
// around the spheres and tubes, with the planes, quadrics and anything without a finite box
// kept beside it. It answers the nearest-hit question exactly as the plain search over the
// list does (NearestHit), to the bit, far root included, but its cost per ray grows with the
// logarithm of the object count instead of the count.
//
// The index refers to objects by their position in the list (0 for the head) and keeps a copy
// of the geometry it needs, with the address of each boxed object's record: the hit of a boxed
// object names that record without a look into the caller's table, which would cost a load
// from memory at the end of nearly every search of a large list. It is built once, read only
// afterwards, and may be shared by any number of threads, as may the records: each query is
// given the records of the list it was built over by position and only reads them. A list
// changed after the build, or records moved, needs a new index.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/engine/nearest_hit.h"
#include "core/engine/primitive.h"
#include "core/engine/uninitialised_allocator.h"
#include "core/engine/vector.h"
#include "core/scene/records.h"

class ObjectIndex {
  public:
    // The most objects a leaf of the hierarchy holds. Of 2, 4, 6, 8, 10, 12 and 16, 10 walks the
    // sphere field of 999,999 spheres fastest (its fewer levels from memory outweigh the more
    // sphere tests) and that of 100,000 as fast as 8; the smaller fields, which stay in the
    // caches, lose 1 to 2 % against 8.
    static constexpr int DEFAULT_LEAF_SIZE = 10;

    struct Options {
        int leafSize = DEFAULT_LEAF_SIZE;
        // Threads the build may use; the index is the same for every count.
        int threads = 1;
    };

    // An index of the empty list.
    ObjectIndex() = default;
    // Builds over the list at head (following next); the records are only read.
    explicit ObjectIndex(const ED_OBJ* head) : ObjectIndex(head, Options{}) {}
    ObjectIndex(const ED_OBJ* head, Options options);

    // What NearestHit(ray, objects[0]) returns, for objects holding the records of the list
    // the index was built over in list order (ObjectsByPosition of its head). Rays the index cannot
    // bound (a direction that is not of unit length, an origin that is not finite), a table of
    // another length and a list with no more boxed objects than one leaf holds go to the plain
    // search.
    HIT NearestHit(RAY ray, std::span<const ED_OBJ* const> objects) const {
        // Without an inner node (at most one leaf of boxed objects) the hierarchy has nothing
        // to pass over that would pay for walking it: such a short list is searched plainly.
        if (nodes_.empty() || objects.size() != count_) {
            return ::NearestHit(ray, objects.empty() ? nullptr : objects[0]);
        }
        return Search(ray, objects);
    }

    // Whether any object of the list has a root r with MIN_DIST < r < MAX_DIST and not
    // limit < r: for a list of objects without operands, whether NearestHit(ray, objects[0])
    // finds a hit not beyond limit. Stops at the first such root. Rays the index cannot bound
    // and tables of another length go to the plain test (::AnyHitWithin).
    bool AnyHitWithin(RAY ray, double limit, std::span<const ED_OBJ* const> objects) const;

    std::size_t size() const { return count_; }  // objects of the list
    std::size_t boxed() const { return prims_.size(); }
    std::size_t MemoryBytes() const;  // the heap blocks the index holds
    // Whether the other index holds the same hierarchy, node for node and bit for bit.
    bool SameHierarchy(const ObjectIndex& other) const;

    using Box = BOX;
    // One boxed object: the copy of its geometry that the roots are computed from (the shape's
    // second size, which spheres have not, kept apart by prim), its record, its
    // primitive's type code, and whether it has no operands. 48 bytes: four prims fill three
    // cache lines.
    struct Prim {
        VECTOR pos;
        double s1;
        const ED_OBJ* object;
        std::uint32_t position;
        std::uint16_t kind;
        std::uint16_t plain;
    };
    static_assert(sizeof(Prim) == 48);
    // A part of the hierarchy: an inner node, or a leaf of prims.
    struct Child {
        std::uint32_t first;  // leaf: its first prim; inner node: the node
        std::uint32_t count;  // leaf: its number of prims; inner node: 0
    };
    // An inner node holds the boxes of its two children side by side, so that one visit tests
    // both: bounds[axis][0 low, 1 high][child]. They are floats rounded outward, so that each
    // holds the double box of its child (box tests only choose what to visit); with the two
    // children that makes one cache line a visit reads.
    struct alignas(64) Node {
        float bounds[3][2][2];
        Child child[2];

        // Sets the bounds of child c to the smallest float box that holds box.
        void Hold(int c, const Box& box);
    };
    static_assert(sizeof(Node) == 64);
    // The smallest list position in each child of a node, by node: only the searches among the
    // objects before a given position read them.
    using MinPositions = std::vector<std::array<std::uint32_t, 2>>;
    // The build writes every node and prim it adds (object_index_build.cpp), those of a part
    // built on another thread copied in on several threads: none is zeroed first.
    using Nodes = std::vector<Node, UninitialisedAllocator<Node>>;
    using Prims = std::vector<Prim, UninitialisedAllocator<Prim>>;

  private:
    // The nearest object found so far, with the far root of its test and whether the object
    // has no operands.
    struct Record {
        const ED_OBJ* object = nullptr;  // boxed records only
        std::uint32_t position = 0;
        bool plain = false;
        double distance = MAX_DIST;
        double tFar = 0;
    };
    struct RayData;

    HIT Search(const RAY& ray, std::span<const ED_OBJ* const> objects) const;
    // The search from the last record on, when that one does not settle it alone.
    HIT Chain(const RayData& data, Record record, std::span<const ED_OBJ* const> objects) const;

    // The nearest among the objects before the position; with every object before it
    // (Before false), no position needs a look.
    template <bool Before>
    Record NearestRecord(const RayData& ray, std::uint32_t before,
                         std::span<const ED_OBJ* const> objects) const;

    std::size_t count_ = 0;
    Box rootBox_{};
    Child root_{0, 0};
    std::uint32_t rootMinPosition_ = UINT32_MAX;  // no prims: nothing boxed
    Nodes nodes_;
    MinPositions minPositions_;  // per node
    Prims prims_;  // in leaf order
    // The shapes' second sizes by prim, where any prim is not a sphere; otherwise empty.
    std::vector<double> s2_;
    // Positions of the objects without a box (planes, quadrics, spheres and tubes whose
    // numbers are not finite, other codes), ascending: their records are tested for every ray.
    std::vector<std::uint32_t> unbounded_;
    // Per position: the object has no operands.
    std::vector<std::uint8_t> plain_;
    // The objects with an AND NOT operand, in list order, with their boxes where they have one.
    struct Cavity {
        std::uint32_t position;
        bool boxed;
        Box box;
    };
    std::vector<Cavity> cavities_;

    bool CavityBefore(const RayData& ray, std::uint32_t position) const;
};

// The records of the list at head by position, for ObjectIndex::NearestHit.
std::vector<const ED_OBJ*> ObjectsByPosition(const ED_OBJ* head);
