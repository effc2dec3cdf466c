/*
 * Keeps undo and redo as byte differences between scene snapshots. Record compares a fresh
 * snapshot with the current one and pushes the differing stretch as a step; Undo and Redo share
 * Move, which applies a step to the current snapshot and builds a scene from the result. The
 * current snapshot must match the state between the two stacks, since each step's offset counts
 * from it. The saved snapshot stands apart and serves Changed.
 */
#include "win/scene_history.h"

#include <algorithm>
#include <utility>

namespace {

// The bytes of `bytes` from `at` on, `length` of them, replaced by `with`.
SceneBytes Replaced(const SceneBytes& bytes, std::size_t at, std::size_t length,
                    const SceneBytes& with) {
    // Replacing 2 bytes at 1 of "ABCD" with "X" gives "A", "X", "D": 4 - 2 + 1 = 3 bytes, the size
    // reserved.
    SceneBytes out;
    out.reserve(bytes.size() - length + with.size());
    out.insert(out.end(), bytes.begin(), bytes.begin() + at);
    out.insert(out.end(), with.begin(), with.end());
    out.insert(out.end(), bytes.begin() + at + length, bytes.end());
    return out;
}

}  // namespace

SceneHistory::SceneHistory(std::size_t maxSteps, std::size_t maxBytes)
    : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

void SceneHistory::Start(const SCENE* scene) {
    DropSteps();
    current_.reset();
    if (scene) current_ = SnapshotScene(*scene);
    saved_ = current_;
}

// The steps and the current snapshot stay, so undo can go back past a save, after which Changed
// reports a difference.
void SceneHistory::Saved(const SCENE* scene) {
    saved_.reset();
    if (scene) saved_ = SnapshotScene(*scene);
}

bool SceneHistory::Changed(const SCENE* scene) const {
    if (!scene) return false;
    if (!saved_) return true;
    const std::optional<SceneBytes> now = SnapshotScene(*scene);
    return !now || *now != *saved_;
}

bool SceneHistory::Record(const SCENE* scene) {
    std::optional<SceneBytes> now;
    if (scene) now = SnapshotScene(*scene);
    if (!now || !current_) {
        // Without a snapshot on either side there is nothing to take back to: the history
        // starts again from what there is.
        DropSteps();
        current_ = std::move(now);
        return false;
    }
    // This refers into current_, so the step has to be built before current_ is replaced below.
    const SceneBytes& was = *current_;
    if (*now == was) return false;

    // The one stretch in which the two differ: everything before it and after it is equal.
    const std::size_t shorter = std::min(was.size(), now->size());
    const std::size_t at =
        std::mismatch(was.begin(), was.begin() + shorter, now->begin()).first - was.begin();
    std::size_t tail = 0;
    // The bound keeps the equal tail from overlapping the equal start. From "AA" to "AAA", at is 2
    // and tail must stay 0: the step inserts one "A". Unbounded, the tail would reach 2 and the
    // old range would end before it begins.
    while (tail < shorter - at && was[was.size() - 1 - tail] == (*now)[now->size() - 1 - tail]) {
        ++tail;
    }
    Step step{at, SceneBytes(was.begin() + at, was.end() - tail),
              SceneBytes(now->begin() + at, now->end() - tail)};

    // The dropped redo steps leave the byte count before the list is cleared.
    for (const Step& s : redo_) stepBytes_ -= s.Bytes();
    redo_.clear();
    stepBytes_ += step.Bytes();
    undo_.push_back(std::move(step));
    current_ = std::move(now);
    Trim();
    return true;
}

SCENE* SceneHistory::Undo(RecordAllocator& alloc, const SCENE* scene) {
    return Move(alloc, scene, Direction::Back);
}

SCENE* SceneHistory::Redo(RecordAllocator& alloc, const SCENE* scene) {
    return Move(alloc, scene, Direction::Forward);
}

SCENE* SceneHistory::Move(RecordAllocator& alloc, const SCENE* scene, Direction direction) {
    if (!scene) return nullptr;
    // An unrecorded change becomes a step here and clears redo_, so a Redo after such a change
    // finds nothing and returns null.
    Record(scene);
    std::vector<Step>& from = direction == Direction::Back ? undo_ : redo_;
    std::vector<Step>& to = direction == Direction::Back ? redo_ : undo_;
    if (from.empty() || !current_) return nullptr;
    const Step& step = from.back();
    SceneBytes target = direction == Direction::Back
                            ? Replaced(*current_, step.at, step.after.size(), step.before)
                            : Replaced(*current_, step.at, step.before.size(), step.after);
    // The scene is built before either stack changes, so a failed restore leaves the steps in
    // place.
    SCENE* restored = RestoreScene(alloc, target);
    if (!restored) return nullptr;
    current_ = std::move(target);
    // The step changes sides without changing size, so stepBytes_ stays as it is.
    to.push_back(std::move(from.back()));
    from.pop_back();
    return restored;
}

void SceneHistory::DropSteps() {
    undo_.clear();
    redo_.clear();
    stepBytes_ = 0;
}

void SceneHistory::Trim() {
    // Record has emptied redo_ by the time it calls this, so removing the oldest undo steps is
    // enough. A step larger than maxBytes_ removes even itself, though Record still returns true.
    while (!undo_.empty() && (undo_.size() + redo_.size() > maxSteps_ || stepBytes_ > maxBytes_)) {
        stepBytes_ -= undo_.front().Bytes();
        undo_.erase(undo_.begin());
    }
}
