#pragma once

// The undo history of a project's scene, and what the project knows of the scene's last
// opened or saved state.
//
// The history holds the scene's snapshot (core/scene/scene_snapshot.h) as of its last step,
// and each step as the one stretch of bytes in which the snapshots before and after it differ,
// so a step that moved one object costs its few changed bytes, not a copy of the scene. A step
// is recorded only when the snapshot changed, so commands that change nothing (a click, a
// dialog closed untouched) leave no step. Recording a step drops every step that could be
// redone.
//
// Limits: at most maxSteps steps, holding at most maxBytes bytes of changes between them (undo
// and redo together); the oldest steps go first. The two snapshots the history keeps beside
// its steps (the current one and the saved one) are not counted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "core/scene/scene_snapshot.h"

class SceneHistory {
  public:
    static constexpr std::size_t MAX_STEPS = 100;
    static constexpr std::size_t MAX_BYTES = std::size_t{64} << 20;

    explicit SceneHistory(std::size_t maxSteps = MAX_STEPS, std::size_t maxBytes = MAX_BYTES);

    // Starts again from the scene as it is now (null: the project holds none): no steps, and
    // this state counts as the saved one. New, Open and Close start the history again.
    void Start(const SCENE* scene);
    // The scene as it is now is what its file holds.
    void Saved(const SCENE* scene);
    // Whether the scene differs from what was last opened or saved (never for a null scene;
    // always for a scene of which there is no snapshot).
    bool Changed(const SCENE* scene) const;

    // After a command that may have changed the scene: records one step when it did. True when
    // it recorded one. After a move step (RecordMove) the scene must have been announced with
    // Prepare before the change: without it the history cannot know what the scene was.
    bool Record(const SCENE* scene);

    // A drag: `object` of the scene, at `before` when the drag began, is now at object->pos.
    // The step holds the two positions, not the scene's bytes, so it costs the same in a scene
    // of ten objects and in one of a hundred thousand. True when it recorded one (the object
    // is somewhere else).
    bool RecordMove(ED_OBJ* object, VECTOR before);
    // The scene is about to change otherwise than by a move (records made or released): the
    // history takes the snapshot it needs as the state before the change, and its move steps
    // stop naming records by address.
    void Prepare(const SCENE* scene);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoSteps() const { return undo_.size(); }
    std::size_t RedoSteps() const { return redo_.size(); }
    // Bytes of change the steps hold.
    std::size_t StepBytes() const { return stepBytes_; }

    // A new scene, made with alloc, with the content before the last step (Undo) or after the
    // next one (Redo); the caller puts it in place of `scene`. A change of `scene` not yet
    // recorded is recorded first, so Undo takes back exactly that change. Null when there is
    // no such step, or when the allocator failed: the history is then as it was.
    SCENE* Undo(RecordAllocator& alloc, const SCENE* scene);
    SCENE* Redo(RecordAllocator& alloc, const SCENE* scene);

  private:
    // Where a record lies in its scene: the list (0 objects, 1 lights) and the place in it,
    // then for each level below the child list (0 operands, 1 linked) and the place in that.
    using RecordPath = std::vector<std::uint32_t>;

    // One step: at `at`, the bytes `before` became the bytes `after`; or, for a move, the
    // object went from `from` to `to`, the object named by its address while the records it
    // was recorded on live, and by its path once they may not.
    struct Step {
        std::size_t at = 0;
        SceneBytes before;
        SceneBytes after;
        bool move = false;
        ED_OBJ* object = nullptr;
        RecordPath path{};
        VECTOR from{}, to{};
        std::size_t Bytes() const {
            return before.size() + after.size() + (move ? 2 * sizeof(VECTOR) : 0);
        }
    };
    enum class Direction { Back, Forward };

    SCENE* Move(RecordAllocator& alloc, const SCENE* scene, Direction direction);
    SCENE* MoveObject(RecordAllocator& alloc, const Step& step, Direction direction);
    void Push(Step step);
    void Refresh(const SCENE* scene);
    void Pin(const SCENE* scene);
    void DropSteps();
    void Trim();

    std::size_t maxSteps_;
    std::size_t maxBytes_;
    // The snapshot of the scene after the last step; none for no scene, or for a scene the
    // files cannot hold (no step is then recorded).
    std::optional<SceneBytes> current_;
    // Set by a move step: current_ is that of the scene before the move (Refresh takes it
    // again from the scene, which is as the last step left it).
    bool stale_ = false;
    // The snapshot of what was last opened or saved; none when the project held no scene.
    std::optional<SceneBytes> saved_;
    std::vector<Step> undo_;  // oldest first
    std::vector<Step> redo_;  // the next step to redo last
    std::size_t stepBytes_ = 0;
};
