/*
 * Tracks rows with two counters, next_ for handing out and written_ for writing, and two maps
 * keyed by first row. HandOut records a block in out_, Traced moves it to traced_, and RowWritten
 * drops it after its last row. The caller alternates NextRow and RowWritten until NextRow gives
 * null.
 */
#include "mpi/row_blocks.h"

#include <algorithm>

RowBlocks::RowBlocks(int firstRow, int height, int width, int windowRows)
    : height_(height),
      width_(width),
      windowRows_(std::max(windowRows, 1)),
      next_(firstRow),
      written_(firstRow) {}

bool RowBlocks::MayHandOut() const { return next_ < height_ && next_ - written_ < windowRows_; }

RowBlock RowBlocks::HandOut(int rows) {
    // MayHandOut guarantees the upper bound is at least 1, as clamp requires.
    const RowBlock block{next_, std::clamp(rows, 1, height_ - next_)};
    out_[block.firstRow] = block.rows;
    next_ += block.rows;
    return block;
}

bool RowBlocks::Traced(TracedBlock traced) {
    const auto out = out_.find(traced.block.firstRow);
    if (out == out_.end() || out->second != traced.block.rows ||
        traced.bgr.size() != 3 * static_cast<std::size_t>(width_) * traced.block.rows) {
        return false;
    }
    out_.erase(out);
    const int first = traced.block.firstRow;
    traced_.emplace(first, std::move(traced));
    return true;
}

const std::uint8_t* RowBlocks::NextRow() const {
    // Blocks are handed out back to back, so the row to write is in the block that starts at
    // or below it and nearest to it, if that one is back.
    const auto after = traced_.upper_bound(written_);
    if (after == traced_.begin()) {
        return nullptr;
    }
    // With blocks at 3 and 7 back and written_ at 5, this is block 3 and k is 2.
    const TracedBlock& block = std::prev(after)->second;
    const int k = written_ - block.block.firstRow;
    if (k >= block.block.rows) {
        return nullptr;
    }
    return &block.bgr[3 * static_cast<std::size_t>(width_) * k];
}

void RowBlocks::RowWritten() {
    ++written_;
    const auto first = traced_.begin();
    if (first != traced_.end() && first->first + first->second.block.rows <= written_) {
        // This frees the block's bytes, so a pointer from NextRow must not be used after
        // RowWritten.
        traced_.erase(first);
    }
}

int BlockRows(int threads, int rowsLeft, int openBlocks) {
    // For 4 threads and 12 open blocks, 36 rows left give 3, and 1000 give 83, cut to 4.
    return std::clamp(rowsLeft / std::max(openBlocks, 1), 1, std::max(threads, 1));
}

int WindowRows(int width) {
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(std::max(width, 1));
    return static_cast<int>(std::clamp<std::size_t>(WINDOW_BYTES / rowBytes, 1, INT32_MAX));
}
