// Building the index: the boxes of the objects, then a hierarchy over them split by the
// surface-area heuristic on binned centres. Inner nodes are stored depth first, each with the
// boxes of its two children.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <system_error>
#include <thread>

#include "core/engine/object_bounds.h"
#include "core/engine/object_index.h"
#include "core/engine/outward_float.h"

namespace {

using Box = ObjectIndex::Box;
using Node = ObjectIndex::Node;
using Prim = ObjectIndex::Prim;
using Nodes = ObjectIndex::Nodes;
using Prims = ObjectIndex::Prims;
using MinPositions = ObjectIndex::MinPositions;

// The traversal keeps one pending part per level, on a stack of this many entries; deeper
// parts of a (very lopsided) tree end in larger leaves instead.
constexpr int MAX_TREE_DEPTH = 60;
constexpr int BINS = 16;
// Parts of at least this many items are worth building on two threads.
constexpr std::size_t PARALLEL_PART = 4096;
// Parts of at most this many items are cut at their median, which is cheaper than binning
// them. With leaves of up to 8 objects, binning the parts of 9 to 16 walks 1 to 3 % faster
// than cutting them at the median, for about the same start-up time.
constexpr std::size_t MEDIAN_SPLIT = 8;

// A boxed object as the build sees it: its box, and its prim (whose pos decides its bin),
// moved with it while the items are partitioned.
struct Item {
    Box box;
    Prim prim;
};

Box EmptyBox() { return Box{{HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL}}; }

// Box coordinates are never NaN, so plain comparisons take the smaller and the larger.
double Min(double a, double b) { return b < a ? b : a; }
double Max(double a, double b) { return b > a ? b : a; }

void Grow(Box* box, const Box& other) {
    for (int a = 0; a < 3; ++a) {
        box->b[a] = Min(box->b[a], other.b[a]);
        box->b[a + 3] = Max(box->b[a + 3], other.b[a + 3]);
    }
}

void Grow(Box* box, VECTOR p) { Grow(box, Box{{p.x, p.y, p.z, p.x, p.y, p.z}}); }

// Half the surface area, the cost weight of a box. Infinite extents (tubes along X) count as
// very large, not as infinite, so that costs stay comparable.
double Area(const Box& box) {
    double e[3];
    for (int a = 0; a < 3; ++a) {
        const double extent = box.b[a + 3] - box.b[a];
        e[a] = extent >= 0 ? Min(extent, 1e150) : 0;
    }
    return e[0] * e[1] + e[1] * e[2] + e[2] * e[0];
}

double Coordinate(VECTOR v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Items [begin, end) with the box around them, the box around their centres and their
// smallest list position.
struct Part {
    std::size_t begin = 0;
    std::size_t end = 0;
    Box box = EmptyBox();
    Box centres = EmptyBox();
    std::uint32_t minPosition = UINT32_MAX;

    void Add(const Item& item) {
        Grow(&box, item.box);
        Grow(&centres, item.prim.pos);
        minPosition = std::min(minPosition, item.prim.position);
        ++end;
    }
    void Add(const Part& other) {
        Grow(&box, other.box);
        Grow(&centres, other.centres);
        minPosition = std::min(minPosition, other.minPosition);
        end += other.end - other.begin;
    }
    std::size_t size() const { return end - begin; }
};

// The bins of the centres along one axis, count (at most BINS) of equal width.
class Bins {
  public:
    Bins(const Box& centres, int axis, int count)
        : axis_(axis), count_(count), lo_(centres.b[axis]) {
        // Half coordinates, so that the width stays finite for any finite centres.
        const double halfWidth = 0.5 * centres.b[axis + 3] - 0.5 * centres.b[axis];
        scale_ = halfWidth > 0 ? count / halfWidth : 0;
    }
    bool Splits() const { return scale_ > 0; }
    int Of(VECTOR centre) const {
        const int bin = static_cast<int>((0.5 * Coordinate(centre, axis_) - 0.5 * lo_) * scale_);
        return bin < 0 ? 0 : bin >= count_ ? count_ - 1 : bin;
    }

  private:
    int axis_;
    int count_;
    double lo_;
    double scale_;
};

// Parts of at least this many items have their bins filled on several threads.
constexpr std::size_t PARALLEL_CHUNKS = 1 << 14;

// Runs task(chunk, begin, end) for the chunks of [0, size), one per thread (up to threads,
// on the calling thread when the system gives no more), and waits for them. Chunk c covers
// [size * c / chunks, size * (c + 1) / chunks): the same cuts for the same chunk count.
// Memory running out in a chunk, on whichever thread, is thrown again on the calling thread
// once every thread has ended.
template <class Task>
void InChunks(std::size_t size, int chunks, Task task) {
    const auto cut = [&](int c) { return size * static_cast<std::size_t>(c) / chunks; };
    std::vector<std::exception_ptr> failed(static_cast<std::size_t>(chunks));
    const auto run = [&](int c) {
        try {
            task(c, cut(c), cut(c + 1));
        } catch (...) {
            failed[static_cast<std::size_t>(c)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(chunks));
    for (int c = 1; c < chunks; ++c) {
        try {
            threads.emplace_back(run, c);
        } catch (const std::system_error&) {
            run(c);
        }
    }
    run(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failed) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

// The list is gathered in stretches that start at every WALK_STRIDE-th object.
constexpr std::size_t WALK_STRIDE = 1 << 12;

// Large parts are partitioned in blocks of this many items.
constexpr std::size_t PARTITION_BLOCK = 1 << 13;

// The places [begin, end) of a run of items, taken in order of the runs.
struct Run {
    std::size_t begin;
    std::size_t end;
};

// Walks the places of the runs in order, from the n-th place of them all on.
class Places {
  public:
    // ends[r] is the number of places in runs 0 to r.
    Places(const std::vector<Run>& runs, const std::vector<std::size_t>& ends, std::size_t n)
        : runs_(runs) {
        run_ =
            static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), n) - ends.begin());
        if (run_ < runs_.size()) {
            place_ = runs_[run_].end - (ends[run_] - n);
        }
    }
    std::size_t Next() {
        const std::size_t place = place_++;
        if (place_ == runs_[run_].end && ++run_ < runs_.size()) {
            place_ = runs_[run_].begin;
        }
        return place;
    }

  private:
    const std::vector<Run>& runs_;
    std::size_t run_ = 0;
    std::size_t place_ = 0;
};

// Partitions the items by left on up to `threads` threads and returns the number on the left.
// Each block of PARTITION_BLOCK items is partitioned on its own; then the k-th item of the
// right left of the cut trades places with the k-th item of the left right of it. The order
// that gives depends on the blocks alone, so every thread count builds the same hierarchy.
template <class Left>
std::size_t PartitionInBlocks(std::span<Item> items, int threads, Left left) {
    const std::size_t blocks = (items.size() + PARTITION_BLOCK - 1) / PARTITION_BLOCK;
    std::vector<std::size_t> lefts(blocks);
    const auto block = [&](std::size_t b) {
        return Run{b * PARTITION_BLOCK, std::min(items.size(), (b + 1) * PARTITION_BLOCK)};
    };
    InChunks(blocks, static_cast<int>(std::min<std::size_t>(threads, blocks)),
             [&](int, std::size_t begin, std::size_t end) {
                 for (std::size_t b = begin; b < end; ++b) {
                     const Run run = block(b);
                     const auto first = items.begin() + static_cast<std::ptrdiff_t>(run.begin);
                     const auto last = items.begin() + static_cast<std::ptrdiff_t>(run.end);
                     lefts[b] = static_cast<std::size_t>(std::partition(first, last, left) - first);
                 }
             });
    std::size_t cut = 0;
    for (std::size_t l : lefts) cut += l;
    // The right items before the cut and the left items after it, run by run.
    std::vector<Run> rights;
    std::vector<Run> leftsBeyond;
    std::vector<std::size_t> rightEnds;
    std::vector<std::size_t> leftEnds;
    std::size_t misplaced = 0;
    std::size_t beyond = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const Run run = block(b);
        const std::size_t middle = run.begin + lefts[b];
        if (middle < cut && middle < run.end) {
            rights.push_back(Run{middle, std::min(run.end, cut)});
            misplaced += rights.back().end - rights.back().begin;
            rightEnds.push_back(misplaced);
        }
        if (middle > std::max(run.begin, cut)) {
            leftsBeyond.push_back(Run{std::max(run.begin, cut), middle});
            beyond += leftsBeyond.back().end - leftsBeyond.back().begin;
            leftEnds.push_back(beyond);
        }
    }
    const int swappers = static_cast<int>(
        std::clamp<std::size_t>(misplaced / PARTITION_BLOCK, 1, static_cast<std::size_t>(threads)));
    InChunks(misplaced, swappers, [&](int, std::size_t begin, std::size_t end) {
        if (begin == end) return;
        Places right(rights, rightEnds, begin);
        Places leftBeyond(leftsBeyond, leftEnds, begin);
        for (std::size_t n = begin; n < end; ++n) {
            std::swap(items[right.Next()], items[leftBeyond.Next()]);
        }
    });
    return cut;
}

class Builder {
  public:
    // Nodes (with their children's smallest positions) and prims go to the vectors given, or to
    // the builder's own ones.
    Builder(std::span<Item> items, int leafSize, Nodes* nodes, MinPositions* minPositions,
            Prims* prims)
        : items_(items),
          leafSize_(std::max(1, leafSize)),
          nodes_(*nodes),
          minPositions_(*minPositions),
          prims_(*prims) {}
    Builder(std::span<Item> items, int leafSize)
        : Builder(items, leafSize, &ownNodes_, &ownMinPositions_, &ownPrims_) {}

    // Builds the part on up to `threads` threads: below parts large enough, the second child
    // of a node is built by a builder of its own on a thread of its own (it works on its own
    // items), and its nodes and prims are appended afterwards.
    ObjectIndex::Child Build(const Part& part, int depth, int threads) {
        Part parts[2];
        if (part.size() <= static_cast<std::size_t>(leafSize_) || depth >= MAX_TREE_DEPTH ||
            !Split(part, threads, parts)) {
            const auto first = static_cast<std::uint32_t>(prims_.size());
            for (std::size_t i = part.begin; i < part.end; ++i) {
                prims_.push_back(items_[i].prim);
            }
            return ObjectIndex::Child{first, static_cast<std::uint32_t>(part.size())};
        }
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(Node{});
        minPositions_.push_back({parts[0].minPosition, parts[1].minPosition});
        ObjectIndex::Child first;
        ObjectIndex::Child second;
        if (threads > 1 && part.size() >= PARALLEL_PART) {
            Builder other(items_, leafSize_);
            other.ownNodes_.reserve(parts[1].size());
            other.ownMinPositions_.reserve(parts[1].size());
            other.ownPrims_.reserve(parts[1].size());
            const int otherThreads = threads / 2;
            std::thread thread;
            // Memory running out on the other thread is thrown again here once it has ended,
            // and here the other thread is waited for before it is thrown on.
            std::exception_ptr failed;
            try {
                thread = std::thread([&] {
                    try {
                        second = other.Build(parts[1], depth + 1, otherThreads);
                    } catch (...) {
                        failed = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                second = other.Build(parts[1], depth + 1, 1);
            }
            try {
                first = Build(parts[0], depth + 1, threads - otherThreads);
            } catch (...) {
                if (thread.joinable()) {
                    thread.join();
                }
                throw;
            }
            if (thread.joinable()) {
                thread.join();
            }
            if (failed) {
                std::rethrow_exception(failed);
            }
            second = Append(other, second, threads);
        } else {
            first = Build(parts[0], depth + 1, 1);
            second = Build(parts[1], depth + 1, 1);
        }
        Node& node = nodes_[index];
        node.child[0] = first;
        node.child[1] = second;
        node.Hold(0, parts[0].box);
        node.Hold(1, parts[1].box);
        return ObjectIndex::Child{index, 0};
    }

  private:
    // Cuts the part at the cheapest bin boundary along the axis where the centres spread
    // widest, partitioning its items; false when the centres cannot be told apart.
    bool Split(const Part& part, int threads, Part parts[2]) {
        int axis = 0;
        for (int a = 1; a < 3; ++a) {
            if (part.centres.b[a + 3] - part.centres.b[a] >
                part.centres.b[axis + 3] - part.centres.b[axis]) {
                axis = a;
            }
        }
        if (!(part.centres.b[axis + 3] > part.centres.b[axis])) {
            return false;
        }
        if (part.size() <= MEDIAN_SPLIT) {
            return SplitAtMedian(part, axis, parts);
        }
        const int count = BINS;
        const Bins bins(part.centres, axis, count);
        if (!bins.Splits()) {
            return false;
        }
        Part bin[BINS];
        if (threads > 1 && part.size() >= PARALLEL_CHUNKS) {
            // Each thread bins a chunk of its own; the bins' boxes, counts and smallest
            // positions then add up to what one thread finds.
            std::vector<std::array<Part, BINS>> chunkBins(static_cast<std::size_t>(threads));
            InChunks(part.size(), threads, [&](int c, std::size_t begin, std::size_t end) {
                std::array<Part, BINS>& mine = chunkBins[static_cast<std::size_t>(c)];
                for (std::size_t i = part.begin + begin; i < part.begin + end; ++i) {
                    const Item& item = items_[i];
                    mine[static_cast<std::size_t>(bins.Of(item.prim.pos))].Add(item);
                }
            });
            for (const std::array<Part, BINS>& chunk : chunkBins) {
                for (int b = 0; b < count; ++b) {
                    bin[b].Add(chunk[static_cast<std::size_t>(b)]);
                }
            }
        } else {
            for (std::size_t i = part.begin; i < part.end; ++i) {
                const Item& item = items_[i];
                bin[bins.Of(item.prim.pos)].Add(item);
            }
        }
        // Sweep from the right, then from the left: the cost of cutting before bin s.
        double rightCost[BINS];
        Part right;
        for (int s = count - 1; s > 0; --s) {
            right.Add(bin[s]);
            rightCost[s] = Area(right.box) * static_cast<double>(right.size());
        }
        double bestCost = HUGE_VAL;
        int bestBin = 0;
        Part left;
        for (int s = 1; s < count; ++s) {
            left.Add(bin[s - 1]);
            const std::size_t leftCount = left.size();
            if (leftCount == 0 || leftCount == part.size()) {
                continue;
            }
            const double cost = Area(left.box) * static_cast<double>(leftCount) + rightCost[s];
            if (cost < bestCost) {
                bestCost = cost;
                bestBin = s;
            }
        }
        if (bestBin == 0) {
            return false;
        }
        Part sides[2];
        for (int s = 0; s < count; ++s) {
            sides[s < bestBin ? 0 : 1].Add(bin[s]);
        }
        const auto onLeft = [&](const Item& item) {
            return bins.Of(item.prim.pos) < bestBin;
        };
        std::size_t cut = 0;
        if (part.size() >= PARALLEL_CHUNKS) {
            cut = PartitionInBlocks(items_.subspan(part.begin, part.size()), threads, onLeft) +
                  part.begin;
        } else {
            auto first = items_.begin() + static_cast<std::ptrdiff_t>(part.begin);
            auto last = items_.begin() + static_cast<std::ptrdiff_t>(part.end);
            cut = static_cast<std::size_t>(std::partition(first, last, onLeft) - items_.begin());
        }
        parts[0] = sides[0];
        parts[0].begin = part.begin;
        parts[0].end = cut;
        parts[1] = sides[1];
        parts[1].begin = cut;
        parts[1].end = part.end;
        return true;
    }

    // Cuts a small part into halves at the median centre along the axis.
    bool SplitAtMedian(const Part& part, int axis, Part parts[2]) {
        auto first = items_.begin() + static_cast<std::ptrdiff_t>(part.begin);
        auto last = items_.begin() + static_cast<std::ptrdiff_t>(part.end);
        auto middle = first + static_cast<std::ptrdiff_t>(part.size() / 2);
        std::nth_element(first, middle, last, [axis](const Item& a, const Item& b) {
            return Coordinate(a.prim.pos, axis) < Coordinate(b.prim.pos, axis);
        });
        const std::size_t cut = part.begin + part.size() / 2;
        parts[0] = Part{part.begin, part.begin};
        parts[1] = Part{cut, cut};
        for (std::size_t i = part.begin; i < part.end; ++i) {
            parts[i < cut ? 0 : 1].Add(items_[i]);
        }
        return true;
    }

    // Moves the nodes and prims of another builder behind this one's; root is the other's
    // part, returned renumbered.
    ObjectIndex::Child Append(const Builder& other, ObjectIndex::Child root, int threads) {
        const std::size_t nodeOffset = nodes_.size();
        const std::size_t primOffset = prims_.size();
        const auto moved = [&](ObjectIndex::Child c) {
            c.first += static_cast<std::uint32_t>(c.count > 0 ? primOffset : nodeOffset);
            return c;
        };
        const std::size_t nodes = other.nodes_.size();
        const std::size_t total = nodes + other.prims_.size();
        nodes_.resize(nodeOffset + nodes);
        minPositions_.insert(minPositions_.end(), other.minPositions_.begin(),
                             other.minPositions_.end());
        prims_.resize(primOffset + other.prims_.size());
        const int chunks = static_cast<int>(
            std::clamp<std::size_t>(total / PARALLEL_CHUNKS, 1, static_cast<std::size_t>(threads)));
        InChunks(total, chunks, [&](int, std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                if (i < nodes) {
                    Node node = other.nodes_[i];
                    node.child[0] = moved(node.child[0]);
                    node.child[1] = moved(node.child[1]);
                    nodes_[nodeOffset + i] = node;
                } else {
                    prims_[primOffset + i - nodes] = other.prims_[i - nodes];
                }
            }
        });
        return moved(root);
    }

    std::span<Item> items_;
    const int leafSize_;
    Nodes ownNodes_;
    MinPositions ownMinPositions_;
    Prims ownPrims_;
    Nodes& nodes_;
    MinPositions& minPositions_;
    Prims& prims_;
};

}  // namespace

void ObjectIndex::Node::Hold(int c, const Box& box) {
    for (int a = 0; a < 3; ++a) {
        bounds[a][0][c] = FloatBelow(box.b[a]);
        bounds[a][1][c] = FloatAbove(box.b[a + 3]);
    }
}

ObjectIndex::ObjectIndex(const ED_OBJ* head, Options options) {
    const int threads = std::max(1, options.threads);
    // One walk along the list counts it and marks every WALK_STRIDE-th object; the stretches
    // between marks are then gathered on several threads.
    std::vector<const ED_OBJ*> marks;
    std::uint32_t objects = 0;
    for (const ED_OBJ* o = head; o != nullptr; o = o->next, ++objects) {
        if (objects % WALK_STRIDE == 0) marks.push_back(o);
    }
    count_ = objects;
    plain_.resize(objects);
    // What one thread's stretch of the list holds, in list order.
    struct Stretch {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        const ED_OBJ* first = nullptr;
        std::size_t boxed = 0;  // then: the stretch's first place among the items
        Part part;
        std::vector<std::uint32_t> unbounded;
        std::vector<Cavity> cavities;
    };
    const int chunks = static_cast<int>(
        std::clamp<std::size_t>(marks.size(), 1, static_cast<std::size_t>(threads)));
    std::vector<Stretch> stretches(static_cast<std::size_t>(chunks));
    // Calls boxed(item) for each boxed object of the stretch and other(object, position,
    // whether boxed) for each object, in list order.
    const auto walk = [](const Stretch& stretch, auto boxed, auto other) {
        const ED_OBJ* o = stretch.first;
        for (std::uint32_t position = stretch.begin; position < stretch.end;
             ++position, o = o->next) {
            Item item;
            SHAPE shape;
            const PRIMITIVE* primitive = PrimitiveOf(o->type);
            const bool boxes = primitive != nullptr && primitive->bounds != nullptr &&
                               primitive->bounds(o, &item.box, &shape);
            if (boxes) {
                item.prim.pos = shape.pos;
                item.prim.s1 = shape.s1;
                item.prim.object = o;
                item.prim.position = position;
                item.prim.kind = TypeCode(o->type);
                item.prim.plain = o->operands == nullptr ? 1 : 0;
                boxed(item);
            }
            other(o, position, boxes);
        }
    };
    InChunks(marks.size(), chunks, [&](int c, std::size_t begin, std::size_t end) {
        Stretch& stretch = stretches[static_cast<std::size_t>(c)];
        stretch.begin = static_cast<std::uint32_t>(begin * WALK_STRIDE);
        stretch.end = static_cast<std::uint32_t>(std::min<std::size_t>(end * WALK_STRIDE, objects));
        stretch.first = begin < marks.size() ? marks[begin] : nullptr;
        walk(
            stretch,
            [&](const Item& item) {
                ++stretch.boxed;
                stretch.part.Add(item);
            },
            [&](const ED_OBJ* o, std::uint32_t position, bool boxes) {
                if (!boxes) stretch.unbounded.push_back(position);
                plain_[position] = o->operands == nullptr ? 1 : 0;
                for (const ED_OBJ* b = o->operands; b != nullptr; b = b->next) {
                    if ((b->type & OP_AND_NOT) != 0) {
                        Cavity cavity{position, false, {}};
                        cavity.boxed = ObjectBox(o, &cavity.box);
                        stretch.cavities.push_back(cavity);
                        break;
                    }
                }
            });
    });
    Part all;
    std::size_t boxed = 0;
    for (Stretch& stretch : stretches) {
        all.Add(stretch.part);
        const std::size_t count = stretch.boxed;
        stretch.boxed = boxed;
        boxed += count;
        unbounded_.insert(unbounded_.end(), stretch.unbounded.begin(), stretch.unbounded.end());
        cavities_.insert(cavities_.end(), stretch.cavities.begin(), stretch.cavities.end());
    }
    // Items are default-initialised, so that every thread touches the memory of its own
    // stretch first: each writes its boxed objects to their places.
    const std::unique_ptr<Item[]> items(new Item[boxed]);
    InChunks(stretches.size(), chunks, [&](int c, std::size_t, std::size_t) {
        const Stretch& stretch = stretches[static_cast<std::size_t>(c)];
        std::size_t place = stretch.boxed;
        walk(
            stretch, [&](const Item& item) { items[place++] = item; },
            [](const ED_OBJ*, std::uint32_t, bool) {});
    });
    if (boxed > 0) {
        nodes_.reserve(boxed / 2 + 1);
        minPositions_.reserve(boxed / 2 + 1);
        prims_.reserve(boxed);
        rootBox_ = all.box;
        // The parts near the top go to twice the threads given, rounded up to a power of two:
        // the halves of a part are never quite equal, and a few more threads than cores let the
        // system even out their running times.
        const int builders =
            threads == 1 ? 1 : static_cast<int>(std::bit_ceil(2u * static_cast<unsigned>(threads)));
        root_ = Builder(std::span<Item>(items.get(), boxed), options.leafSize, &nodes_,
                        &minPositions_, &prims_)
                    .Build(all, 0, builders);
        rootMinPosition_ = all.minPosition;
        // The second sizes, by prim, from the shapes the primitives give again.
        const auto sphere = [](const Prim& p) { return p.kind == TYPE_SPHERE; };
        if (!std::all_of(prims_.begin(), prims_.end(), sphere)) {
            s2_.assign(prims_.size(), 0.0);
            for (std::size_t i = 0; i < prims_.size(); ++i) {
                if (!sphere(prims_[i])) {
                    BOX box;
                    SHAPE shape;
                    PRIMITIVE_TABLE[prims_[i].kind]->bounds(prims_[i].object, &box, &shape);
                    s2_[i] = shape.s2;
                }
            }
        }
        // A node for every two objects was room enough. The reservation's tail beyond the nodes
        // used is never written, so it holds address space but no memory: copying the nodes
        // into a block of their size would cost more (a sixth of a second at 10,000,000).
    }
}

std::size_t ObjectIndex::MemoryBytes() const {
    return nodes_.capacity() * sizeof(Node) +
           minPositions_.capacity() * sizeof(MinPositions::value_type) +
           prims_.capacity() * sizeof(Prim) + s2_.capacity() * sizeof(double) +
           unbounded_.capacity() * sizeof(std::uint32_t) + plain_.capacity() +
           cavities_.capacity() * sizeof(Cavity);
}

bool ObjectIndex::SameHierarchy(const ObjectIndex& other) const {
    const auto same = [](const auto& a, const auto& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    const auto sameChild = [](Child a, Child b) { return a.first == b.first && a.count == b.count; };
    const auto sameNode = [&](const Node& a, const Node& b) {
        return same(a.bounds, b.bounds) && sameChild(a.child[0], b.child[0]) &&
               sameChild(a.child[1], b.child[1]);
    };
    const auto samePrim = [&](const Prim& a, const Prim& b) {
        return same(a.pos, b.pos) && same(a.s1, b.s1) && a.object == b.object &&
               a.position == b.position && a.kind == b.kind && a.plain == b.plain;
    };
    const auto sameCavity = [&](const Cavity& a, const Cavity& b) {
        return a.position == b.position && a.boxed == b.boxed && same(a.box.b, b.box.b);
    };
    return count_ == other.count_ && same(rootBox_.b, other.rootBox_.b) &&
           sameChild(root_, other.root_) && rootMinPosition_ == other.rootMinPosition_ &&
           minPositions_ == other.minPositions_ &&
           std::equal(nodes_.begin(), nodes_.end(), other.nodes_.begin(), other.nodes_.end(),
                      sameNode) &&
           std::equal(prims_.begin(), prims_.end(), other.prims_.begin(), other.prims_.end(),
                      samePrim) &&
           s2_.size() == other.s2_.size() &&
           std::equal(s2_.begin(), s2_.end(), other.s2_.begin(), same) && unbounded_ == other.unbounded_ && plain_ == other.plain_ &&
           std::equal(cavities_.begin(), cavities_.end(), other.cavities_.begin(),
                      other.cavities_.end(), sameCavity);
}

std::vector<const ED_OBJ*> ObjectsByPosition(const ED_OBJ* head) {
    std::vector<const ED_OBJ*> objects;
    for (const ED_OBJ* o = head; o != nullptr; o = o->next) {
        objects.push_back(o);
    }
    return objects;
}
