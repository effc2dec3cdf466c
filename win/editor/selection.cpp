/*
 * Holds the program's one selection pointer in a function static, returned by reference so callers
 * can replace it, and clears scene marks.
 */
#include "win/editor/selection.h"

ED_OBJ*& SelectedObject() {
    static ED_OBJ* selected = nullptr;
    return selected;
}

void ClearMarks(SCENE* scene) {
    if (!scene) return;
    for (ED_OBJ* o = scene->objects; o; o = o->next) {
        ClearMark(o);
        for (ED_OBJ* x = o->operands; x; x = x->next) ClearMark(x);
        for (ED_OBJ* x = o->linked; x; x = x->next) ClearMark(x);
    }
    for (ED_OBJ* l = scene->lights; l; l = l->next) ClearMark(l);
}
