#pragma once

// Boolean links between the objects of a scene: a marked top-level object ("a") becomes the
// first operand of another record ("b") with OP_AND or OP_AND_NOT, and "&Unlink" takes an
// operand back to the top level.

#include "core/scene/records.h"

// True when target is object itself or lies anywhere in its operand or linked lists, at any
// depth. Linking object under such a target would leave both unreachable from the scene.
bool ContainsRecord(const ED_OBJ* object, const ED_OBJ* target);

enum class LinkKind { And, AndNot };

// Moves the first marked top-level object of the scene to the head of b's operand list with
// the operation bit of kind, its mark cleared. Nothing moves when no top-level object is
// marked, when that object is b, or when b is inside it. Returns the object moved, or null.
ED_OBJ* LinkMarkedTo(SCENE* scene, ED_OBJ* b, LinkKind kind);

// The record whose operand list holds operand (looked for among the top-level objects, their
// first-level operands and linked objects, and the lights), or null.
ED_OBJ* OperandParent(SCENE* scene, const ED_OBJ* operand);

// Takes a marked operand out of its parent's operand list, clears OP_AND and OP_AND_NOT and
// puts it at the head of the scene's object list. The first marked operand found (top-level
// objects' operands first, then those of their operands and linked objects, then of lights)
// is the one moved. Returns it, or null when no operand is marked.
ED_OBJ* UnlinkMarked(SCENE* scene);
