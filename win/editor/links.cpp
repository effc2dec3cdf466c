/*
 * Moves a marked object out of the scene's object list into another object's operand list, and
 * back. The lists chain records through the same next pointer, so a record is unlinked from one
 * before it is linked into the other. Its type carries the operator bit only while it is an
 * operand.
 */
#include "win/editor/links.h"

#include "core/scene/record_list.h"
#include "win/editor/selection.h"

// Searches depth first through operands and linked records; the object counts as containing
// itself.
bool ContainsRecord(const ED_OBJ* object, const ED_OBJ* target) {
    if (object == target) return true;
    for (const ED_OBJ* x = object->operands; x; x = x->next)
        if (ContainsRecord(x, target)) return true;
    for (const ED_OBJ* x = object->linked; x; x = x->next)
        if (ContainsRecord(x, target)) return true;
    return false;
}

ED_OBJ* LinkMarkedTo(SCENE* scene, ED_OBJ* b, LinkKind kind) {
    if (!scene || !b) return nullptr;
    ED_OBJ* a = scene->objects;
    while (a && !IsMarked(a)) a = a->next;
    // Hanging a below itself or its own descendant would close a loop, so this is refused before
    // either list changes.
    if (!a || ContainsRecord(a, b)) return nullptr;
    Unlink(&scene->objects, a);
    Link(&b->operands, static_cast<ED_OBJ*>(nullptr), a);
    ClearMark(a);
    a->type |= kind == LinkKind::And ? OP_AND : OP_AND_NOT;
    return a;
}

namespace {

// The records whose operand lists the editor can reach: the ones it draws and picks.
template <class Visit>
bool ForEachParent(SCENE* scene, Visit visit) {
    for (ED_OBJ* o = scene->objects; o; o = o->next) {
        if (visit(o)) return true;
    }
    // With A holding B and B holding C, B is visited here, so C is found; C's own operands are
    // not.
    for (ED_OBJ* o = scene->objects; o; o = o->next) {
        for (ED_OBJ* x = o->operands; x; x = x->next)
            if (visit(x)) return true;
        for (ED_OBJ* x = o->linked; x; x = x->next)
            if (visit(x)) return true;
    }
    for (ED_OBJ* l = scene->lights; l; l = l->next)
        if (visit(l)) return true;
    return false;
}

}  // namespace

ED_OBJ* OperandParent(SCENE* scene, const ED_OBJ* operand) {
    if (!scene) return nullptr;
    ED_OBJ* parent = nullptr;
    ForEachParent(scene, [&](ED_OBJ* p) {
        for (ED_OBJ* x = p->operands; x; x = x->next)
            if (x == operand) {
                parent = p;
                return true;
            }
        return false;
    });
    return parent;
}

ED_OBJ* UnlinkMarked(SCENE* scene) {
    if (!scene) return nullptr;
    ED_OBJ* parent = nullptr;
    ED_OBJ* operand = nullptr;
    ForEachParent(scene, [&](ED_OBJ* p) {
        for (ED_OBJ* x = p->operands; x; x = x->next)
            if (IsMarked(x)) {
                parent = p;
                operand = x;
                return true;
            }
        return false;
    });
    // Parent and operand are set together, so this one check covers both.
    if (!operand) return nullptr;
    Unlink(&parent->operands, operand);
    // Either operator may have been set, so both bits go; the shape bits stay.
    operand->type &= ~(OP_AND | OP_AND_NOT);
    Link(&scene->objects, static_cast<ED_OBJ*>(nullptr), operand);
    return operand;
}
