#include "win/scene_history.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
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

bool SameBits(const VECTOR& a, const VECTOR& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every object of the list and of the lists below it, with its path.
template <class Visit>
void WalkObjects(ED_OBJ* head, std::vector<std::uint32_t>& path, Visit& visit) {
    std::uint32_t at = 0;
    for (ED_OBJ* o = head; o; o = o->next, ++at) {
        path.push_back(at);
        visit(o, path);
        path.push_back(0);
        WalkObjects(o->operands, path, visit);
        path.back() = 1;
        WalkObjects(o->linked, path, visit);
        path.pop_back();
        path.pop_back();
    }
}

template <class Visit>
void WalkScene(const SCENE& scene, Visit visit) {
    std::vector<std::uint32_t> path{0};
    WalkObjects(scene.objects, path, visit);
    path = {1};
    WalkObjects(scene.lights, path, visit);
}

ED_OBJ* Find(const SCENE& scene, const std::vector<std::uint32_t>& path) {
    if (path.size() < 2) return nullptr;
    ED_OBJ* list = path[0] == 0 ? scene.objects : scene.lights;
    ED_OBJ* o = nullptr;
    for (std::size_t i = 1; i < path.size(); i += 2) {
        o = list;
        for (std::uint32_t k = 0; o && k < path[i]; ++k) o = o->next;
        if (!o || i + 1 == path.size()) break;
        list = path[i + 1] == 0 ? o->operands : o->linked;
    }
    return o;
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
    if (!now || !current_ || stale_) {
        // Without a snapshot on either side there is nothing to take back to: the history
        // starts again from what there is.
        // So is a change after a move step that was not announced (Prepare): what the scene
        // was before it is not known.
        DropSteps();
        current_ = std::move(now);
        stale_ = false;
        return false;
    }
    const SceneBytes& was = *current_;
    if (*now == was) return false;

    // The one stretch in which the two differ: everything before it and after it is equal.
    const std::size_t shorter = std::min(was.size(), now->size());
    const std::size_t at =
        std::mismatch(was.begin(), was.begin() + shorter, now->begin()).first - was.begin();
    std::size_t tail = 0;
    while (tail < shorter - at && was[was.size() - 1 - tail] == (*now)[now->size() - 1 - tail]) {
        ++tail;
    }
    Step step{at, SceneBytes(was.begin() + at, was.end() - tail),
              SceneBytes(now->begin() + at, now->end() - tail)};

    current_ = std::move(now);
    Push(std::move(step));
    return true;
}

bool SceneHistory::RecordMove(ED_OBJ* object, VECTOR before) {
    // Without a snapshot there is nothing to take the move back on.
    if (!object || !current_ || SameBits(object->pos, before)) return false;
    Step step;
    step.move = true;
    step.object = object;
    step.from = before;
    step.to = object->pos;
    Push(std::move(step));
    stale_ = true;
    return true;
}

void SceneHistory::Prepare(const SCENE* scene) {
    Pin(scene);
    if (stale_) Refresh(scene);
}

void SceneHistory::Push(Step step) {
    for (const Step& s : redo_) stepBytes_ -= s.Bytes();
    redo_.clear();
    stepBytes_ += step.Bytes();
    undo_.push_back(std::move(step));
    Trim();
}

// The scene is as the last step left it: its snapshot is the current one again.
void SceneHistory::Refresh(const SCENE* scene) {
    current_.reset();
    if (scene) current_ = SnapshotScene(*scene);
    stale_ = false;
    if (!current_) DropSteps();
}

// Move steps name their object by its path from here on: the records may be released or
// replaced. An object the scene no longer holds leaves nothing the steps could be taken back
// on.
void SceneHistory::Pin(const SCENE* scene) {
    auto unpinned = [](const Step& s) { return s.move && s.object; };
    if (std::none_of(undo_.begin(), undo_.end(), unpinned) &&
        std::none_of(redo_.begin(), redo_.end(), unpinned))
        return;
    std::unordered_map<const ED_OBJ*, RecordPath> paths;
    if (scene) WalkScene(*scene, [&](const ED_OBJ* o, const RecordPath& p) { paths[o] = p; });
    for (std::vector<Step>* steps : {&undo_, &redo_}) {
        for (Step& s : *steps) {
            if (!unpinned(s)) continue;
            const auto found = paths.find(s.object);
            if (found == paths.end()) {
                DropSteps();
                return;
            }
            s.path = found->second;
            s.object = nullptr;
        }
    }
}

SCENE* SceneHistory::Undo(RecordAllocator& alloc, const SCENE* scene) {
    return Move(alloc, scene, Direction::Back);
}

SCENE* SceneHistory::Redo(RecordAllocator& alloc, const SCENE* scene) {
    return Move(alloc, scene, Direction::Forward);
}

SCENE* SceneHistory::Move(RecordAllocator& alloc, const SCENE* scene, Direction direction) {
    if (!scene) return nullptr;
    if (stale_) {
        Refresh(scene);
    } else {
        Record(scene);
    }
    Pin(scene);
    std::vector<Step>& from = direction == Direction::Back ? undo_ : redo_;
    std::vector<Step>& to = direction == Direction::Back ? redo_ : undo_;
    if (from.empty() || !current_) return nullptr;
    const Step& step = from.back();
    if (step.move) {
        SCENE* moved = MoveObject(alloc, step, direction);
        if (!moved) return nullptr;
        stale_ = true;
        to.push_back(std::move(from.back()));
        from.pop_back();
        return moved;
    }
    SceneBytes target = direction == Direction::Back
                            ? Replaced(*current_, step.at, step.after.size(), step.before)
                            : Replaced(*current_, step.at, step.before.size(), step.after);
    SCENE* restored = RestoreScene(alloc, target);
    if (!restored) return nullptr;
    current_ = std::move(target);
    to.push_back(std::move(from.back()));
    from.pop_back();
    return restored;
}

// The scene as it is now, made again, with the step's object where the step had it before
// (Back) or after (Forward).
SCENE* SceneHistory::MoveObject(RecordAllocator& alloc, const Step& step, Direction direction) {
    SCENE* scene = RestoreScene(alloc, *current_);
    if (!scene) return nullptr;
    ED_OBJ* object = Find(*scene, step.path);
    if (!object) {
        ReleaseScene(alloc, scene);
        return nullptr;
    }
    object->pos = direction == Direction::Back ? step.from : step.to;
    return scene;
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
