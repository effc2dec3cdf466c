#pragma once

// Snapshots: a scene's content as bytes, and a new scene made from them.
//
// A snapshot holds the record images of a scene file in its walk order with only the scene's
// content in them: every hmem word (the allocator's), the scratch roots t_near and t_far (the
// engine's) and the editor mark are 0. Two scenes with the same content therefore give the
// same bytes however their records were allocated, traced or marked, so comparing snapshots
// tells exactly whether a scene changed.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"

using SceneBytes = std::vector<std::uint8_t>;

// The scene's snapshot; none for a tree that the scene files cannot hold either (nested deeper
// than MAX_OBJECT_NESTING).
std::optional<SceneBytes> SnapshotScene(const SCENE& scene);

// A new scene with the content of the snapshot, each list in the order it had when the
// snapshot was taken; its records come from alloc, owned by the caller. Null when the
// allocator fails (everything made so far is released) or the bytes are not a snapshot.
SCENE* RestoreScene(RecordAllocator& alloc, const SceneBytes& snapshot);
