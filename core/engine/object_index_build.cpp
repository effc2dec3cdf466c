// Building the index: the boxes of the objects, then a hierarchy over them split by the
// surface-area heuristic on binned centres. Inner nodes are stored depth first, each with the
// boxes of its two children.

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>

#include "core/engine/object_bounds.h"
#include "core/engine/object_index.h"

namespace {

using Box = ObjectIndex::Box;
using Node = ObjectIndex::Node;
using Prim = ObjectIndex::Prim;

// The traversal keeps one pending part per level, on a stack of this many entries; deeper
// parts of a (very lopsided) tree end in larger leaves instead.
constexpr int MAX_TREE_DEPTH = 60;
constexpr int BINS = 16;
// Parts of at least this many items are worth building on two threads.
constexpr std::size_t PARALLEL_PART = 4096;
// Parts of at most this many items are cut at their median, which is cheaper than binning
// them and about as good.
constexpr std::size_t MEDIAN_SPLIT = 16;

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
        Grow(&centres, item.prim.shape.pos);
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
template <class Task>
void InChunks(std::size_t size, int chunks, Task task) {
    const auto cut = [&](int c) { return size * static_cast<std::size_t>(c) / chunks; };
    std::vector<std::thread> threads;
    for (int c = 1; c < chunks; ++c) {
        try {
            threads.emplace_back(task, c, cut(c), cut(c + 1));
        } catch (const std::system_error&) {
            task(c, cut(c), cut(c + 1));
        }
    }
    task(0, cut(0), cut(1));
    for (std::thread& thread : threads) {
        thread.join();
    }
}

class Builder {
  public:
    // Nodes and prims go to the vectors given, or to the builder's own ones.
    Builder(std::vector<Item>& items, int leafSize, std::vector<Node>* nodes,
            std::vector<Prim>* prims)
        : items_(items), leafSize_(std::max(1, leafSize)), nodes_(*nodes), prims_(*prims) {}
    Builder(std::vector<Item>& items, int leafSize)
        : Builder(items, leafSize, &ownNodes_, &ownPrims_) {}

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
            return ObjectIndex::Child{first, static_cast<std::uint32_t>(part.size()),
                                      part.minPosition};
        }
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(Node{});
        ObjectIndex::Child first;
        ObjectIndex::Child second;
        if (threads > 1 && part.size() >= PARALLEL_PART) {
            Builder other(items_, leafSize_);
            other.ownNodes_.reserve(parts[1].size());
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
            second = Append(other, second);
        } else {
            first = Build(parts[0], depth + 1, 1);
            second = Build(parts[1], depth + 1, 1);
        }
        Node& node = nodes_[index];
        node.child[0] = first;
        node.child[1] = second;
        for (int c = 0; c < 2; ++c) {
            for (int a = 0; a < 3; ++a) {
                node.bounds[a][0][c] = parts[c].box.b[a];
                node.bounds[a][1][c] = parts[c].box.b[a + 3];
            }
        }
        return ObjectIndex::Child{index, 0, part.minPosition};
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
                    mine[static_cast<std::size_t>(bins.Of(item.prim.shape.pos))].Add(item);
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
                bin[bins.Of(item.prim.shape.pos)].Add(item);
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
        auto first = items_.begin() + static_cast<std::ptrdiff_t>(part.begin);
        auto last = items_.begin() + static_cast<std::ptrdiff_t>(part.end);
        auto middle = std::partition(
            first, last, [&](const Item& item) { return bins.Of(item.prim.shape.pos) < bestBin; });
        const auto cut = static_cast<std::size_t>(middle - items_.begin());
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
            return Coordinate(a.prim.shape.pos, axis) < Coordinate(b.prim.shape.pos, axis);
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
    ObjectIndex::Child Append(const Builder& other, ObjectIndex::Child root) {
        const auto nodeOffset = static_cast<std::uint32_t>(nodes_.size());
        const auto primOffset = static_cast<std::uint32_t>(prims_.size());
        const auto moved = [&](ObjectIndex::Child c) {
            c.first += c.count > 0 ? primOffset : nodeOffset;
            return c;
        };
        for (Node node : other.nodes_) {
            node.child[0] = moved(node.child[0]);
            node.child[1] = moved(node.child[1]);
            nodes_.push_back(node);
        }
        prims_.insert(prims_.end(), other.prims_.begin(), other.prims_.end());
        return moved(root);
    }

    std::vector<Item>& items_;
    const int leafSize_;
    std::vector<Node> ownNodes_;
    std::vector<Prim> ownPrims_;
    std::vector<Node>& nodes_;
    std::vector<Prim>& prims_;
};

}  // namespace

ObjectIndex::ObjectIndex(const ED_OBJ* head, Options options) {
    // Room for every object at once: growing the tables by doubling would copy a large list's
    // items several times over.
    std::size_t objects = 0;
    for (const ED_OBJ* o = head; o != nullptr; o = o->next) ++objects;
    std::vector<Item> items;
    items.reserve(objects);
    plain_.reserve(objects);
    Part all;
    std::uint32_t position = 0;
    for (const ED_OBJ* o = head; o != nullptr; o = o->next, ++position) {
        Item item;
        const PRIMITIVE* primitive = PrimitiveOf(o->type);
        if (primitive != nullptr && primitive->bounds != nullptr &&
            primitive->bounds(o, &item.box, &item.prim.shape)) {
            item.prim.position = position;
            item.prim.kind = TypeCode(o->type);
            items.push_back(item);
            all.Add(item);
        } else {
            unbounded_.push_back(position);
        }
        plain_.push_back(o->operands == nullptr ? 1 : 0);
        for (const ED_OBJ* b = o->operands; b != nullptr; b = b->next) {
            if ((b->type & OP_AND_NOT) != 0) {
                Cavity cavity{position, false, {}};
                cavity.boxed = ObjectBox(o, &cavity.box);
                cavities_.push_back(cavity);
                break;
            }
        }
    }
    count_ = position;
    if (!items.empty()) {
        nodes_.reserve(items.size() / 2 + 1);
        prims_.reserve(items.size());
        rootBox_ = all.box;
        root_ = Builder(items, options.leafSize, &nodes_, &prims_)
                    .Build(all, 0, std::max(1, options.threads));
        // A node for every two objects was room enough; keep what was used.
        nodes_.shrink_to_fit();
    }
}

std::size_t ObjectIndex::MemoryBytes() const {
    return nodes_.capacity() * sizeof(Node) + prims_.capacity() * sizeof(Prim) +
           unbounded_.capacity() * sizeof(std::uint32_t) + plain_.capacity() +
           cavities_.capacity() * sizeof(Cavity);
}

std::vector<const ED_OBJ*> ObjectsByPosition(const ED_OBJ* head) {
    std::vector<const ED_OBJ*> objects;
    for (const ED_OBJ* o = head; o != nullptr; o = o->next) {
        objects.push_back(o);
    }
    return objects;
}
