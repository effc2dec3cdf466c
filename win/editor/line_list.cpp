#include "win/editor/line_list.h"

void LineList::Select(HPEN pen) {
    if (!runs_.empty() && runs_.back().pen == pen) return;
    if (!runs_.empty() && runs_.back().first == counts_.size()) {
        // The pen before drew nothing: selecting it would change nothing that is seen.
        runs_.back().pen = pen;
        return;
    }
    runs_.push_back({pen, counts_.size()});
}

void LineList::Add(POINT from, POINT to) {
    // A line that starts where it ends sets no pixel (the end point is left out): the poles
    // of every sphere, and what is too small to show.
    if (from.x == to.x && from.y == to.y) return;
    if (runs_.empty()) runs_.push_back({0, 0});
    const bool continues = counts_.size() > runs_.back().first && points_.back().x == from.x &&
                           points_.back().y == from.y;
    if (continues) {
        ++counts_.back();
    } else {
        points_.push_back(from);
        counts_.push_back(2);
    }
    points_.push_back(to);
}

void LineList::Draw(HDC dc) const {
    const POINT* points = points_.data();
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const std::size_t first = runs_[r].first;
        const std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].first : counts_.size();
        if (runs_[r].pen) SelectObject(dc, runs_[r].pen);
        if (end == first) continue;
        PolyPolyline(dc, points, counts_.data() + first, static_cast<DWORD>(end - first));
        for (std::size_t i = first; i < end; ++i) points += counts_[i];
    }
}

void LineList::Clear() {
    points_.clear();
    counts_.clear();
    runs_.clear();
}

std::size_t LineList::Capacity() const {
    return points_.capacity() * sizeof(POINT) + counts_.capacity() * sizeof(DWORD) +
           runs_.capacity() * sizeof(Run);
}
