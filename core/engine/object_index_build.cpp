// Building the index: the boxes of the objects, then a hierarchy over them split by the
// surface-area heuristic on binned centres. Inner nodes are stored depth first, each with the
// boxes of its two children.

#include <algorithm>
#include <cmath>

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

struct Item {
    Box box;
    VECTOR centre;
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

void Grow(Box* box, VECTOR p) {
    const double c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
        box->b[a] = Min(box->b[a], c[a]);
        box->b[a + 3] = Max(box->b[a + 3], c[a]);
    }
}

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

class Builder {
  public:
    Builder(std::vector<Item>& items, int leafSize, std::vector<Node>* nodes,
            std::vector<Prim>* prims)
        : items_(items), leafSize_(std::max(1, leafSize)), nodes_(*nodes), prims_(*prims) {}

    // Builds the part over items [begin, end); *box receives its box.
    ObjectIndex::Child Build(std::size_t begin, std::size_t end, int depth, Box* box) {
        *box = EmptyBox();
        Box centres = EmptyBox();
        std::uint32_t minPosition = UINT32_MAX;
        for (std::size_t i = begin; i < end; ++i) {
            Grow(box, items_[i].box);
            Grow(&centres, items_[i].centre);
            minPosition = std::min(minPosition, items_[i].prim.position);
        }
        std::size_t middle = end;
        if (end - begin > static_cast<std::size_t>(leafSize_) && depth < MAX_TREE_DEPTH) {
            middle = Split(begin, end, centres);
        }
        if (middle == end) {
            const auto first = static_cast<std::uint32_t>(prims_.size());
            for (std::size_t i = begin; i < end; ++i) {
                prims_.push_back(items_[i].prim);
            }
            return ObjectIndex::Child{first, static_cast<std::uint32_t>(end - begin), minPosition};
        }
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(Node{});
        Box boxes[2];
        const ObjectIndex::Child first = Build(begin, middle, depth + 1, &boxes[0]);
        const ObjectIndex::Child second = Build(middle, end, depth + 1, &boxes[1]);
        Node& node = nodes_[index];
        node.child[0] = first;
        node.child[1] = second;
        for (int c = 0; c < 2; ++c) {
            for (int a = 0; a < 3; ++a) {
                node.bounds[a][0][c] = boxes[c].b[a];
                node.bounds[a][1][c] = boxes[c].b[a + 3];
            }
        }
        return ObjectIndex::Child{index, 0, minPosition};
    }

  private:
    // Partitions [begin, end) at the cheapest of the bin boundaries on the three axes and
    // returns the start of the second part; end when the centres cannot be told apart.
    std::size_t Split(std::size_t begin, std::size_t end, const Box& centres) {
        Bins bins(centres);
        // Only the axis along which the centres spread widest is binned.
        int axis = 0;
        for (int a = 1; a < 3; ++a) {
            if (bins.Width(a) > bins.Width(axis)) {
                axis = a;
            }
        }
        Box binBox[3][BINS];
        std::size_t binCount[3][BINS] = {};
        for (auto& boxes : binBox) {
            for (Box& b : boxes) {
                b = EmptyBox();
            }
        }
        for (std::size_t i = begin; i < end; ++i) {
            const Item& item = items_[i];
            const double c[3] = {item.centre.x, item.centre.y, item.centre.z};
            const int bin = bins.Of(axis, c[axis]);
            Grow(&binBox[axis][bin], item.box);
            ++binCount[axis][bin];
        }
        double bestCost = HUGE_VAL;
        int bestAxis = -1;
        int bestBin = 0;
        for (int a = axis; a == axis; ++a) {
            if (!bins.Splits(a)) {
                continue;
            }
            // Sweep from the left, then from the right: the cost of cutting before bin s.
            double leftArea[BINS];
            std::size_t leftCount[BINS];
            Box running = EmptyBox();
            std::size_t count = 0;
            for (int s = 0; s < BINS; ++s) {
                Grow(&running, binBox[a][s]);
                count += binCount[a][s];
                leftArea[s] = Area(running);
                leftCount[s] = count;
            }
            running = EmptyBox();
            count = 0;
            for (int s = BINS - 1; s > 0; --s) {
                Grow(&running, binBox[a][s]);
                count += binCount[a][s];
                const std::size_t left = leftCount[s - 1];
                if (left == 0 || count == 0) {
                    continue;
                }
                const double cost = leftArea[s - 1] * static_cast<double>(left) +
                                    Area(running) * static_cast<double>(count);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = a;
                    bestBin = s;
                }
            }
        }
        if (bestAxis < 0) {
            return end;
        }
        auto first = items_.begin() + static_cast<std::ptrdiff_t>(begin);
        auto last = items_.begin() + static_cast<std::ptrdiff_t>(end);
        auto middle = std::partition(first, last, [&](const Item& item) {
            const double c[3] = {item.centre.x, item.centre.y, item.centre.z};
            return bins.Of(bestAxis, c[bestAxis]) < bestBin;
        });
        return static_cast<std::size_t>(middle - items_.begin());
    }

    // The bins of the centres along each axis, BINS of equal width.
    class Bins {
      public:
        explicit Bins(const Box& centres) {
            for (int a = 0; a < 3; ++a) {
                lo_[a] = centres.b[a];
                // Half coordinates, so that the width stays finite for any finite centres.
                const double halfWidth = 0.5 * centres.b[a + 3] - 0.5 * centres.b[a];
                halfWidth_[a] = halfWidth;
                scale_[a] = halfWidth > 0 ? BINS / halfWidth : 0;
            }
        }
        bool Splits(int a) const { return scale_[a] > 0; }
        double Width(int a) const { return halfWidth_[a]; }
        int Of(int a, double c) const {
            const int bin = static_cast<int>((0.5 * c - 0.5 * lo_[a]) * scale_[a]);
            return bin < 0 ? 0 : bin >= BINS ? BINS - 1 : bin;
        }

      private:
        double lo_[3];
        double scale_[3];
        double halfWidth_[3];
    };

    std::vector<Item>& items_;
    const int leafSize_;
    std::vector<Node>& nodes_;
    std::vector<Prim>& prims_;
};

}  // namespace

ObjectIndex::ObjectIndex(const ED_OBJ* head, int leafSize) {
    std::vector<Item> items;
    // A top-level object with an AND NOT operand can leave a cavity hit, whose distance is
    // measured from inside the cavity, as the best so far; the objects after it then depend
    // on what came before them.
    bool cavityBefore = false;
    std::uint32_t position = 0;
    for (const ED_OBJ* o = head; o != nullptr; o = o->next, ++position) {
        Item item;
        if (ObjectBox(o, &item.box)) {
            item.centre = o->pos;
            item.prim = Prim{o->pos, TypeCode(o->type) == TYPE_SPHERE ? o->size.x : o->size.y,
                             o->size.z, position, TypeCode(o->type)};
            items.push_back(item);
        } else {
            unbounded_.push_back(position);
        }
        decides_.push_back(o->operands == nullptr && !cavityBefore ? 1 : 0);
        for (const ED_OBJ* b = o->operands; b != nullptr; b = b->next) {
            if ((b->type & OP_AND_NOT) != 0) {
                cavityBefore = true;
            }
        }
    }
    count_ = position;
    if (!items.empty()) {
        nodes_.reserve(items.size());
        prims_.reserve(items.size());
        root_ = Builder(items, leafSize, &nodes_, &prims_).Build(0, items.size(), 0, &rootBox_);
    }
}

std::size_t ObjectIndex::MemoryBytes() const {
    return nodes_.capacity() * sizeof(Node) + prims_.capacity() * sizeof(Prim) +
           unbounded_.capacity() * sizeof(std::uint32_t) + decides_.capacity();
}

std::vector<ED_OBJ*> ObjectsByPosition(ED_OBJ* head) {
    std::vector<ED_OBJ*> objects;
    for (ED_OBJ* o = head; o != nullptr; o = o->next) {
        objects.push_back(o);
    }
    return objects;
}
