#include "win/new_records.h"

#include "core/engine/colour_table.h"
#include "core/scene/scene_defaults.h"
#include "platform/win16/win16.h"
#include "win/error_box.h"
#include "win/record_alloc.h"

namespace {

// The last stop, in list order, whose pos is strictly below p; null when there is none.
COL* LastStopBelow(COL* first, double p) {
    COL* found = nullptr;
    for (COL* c = first; c; c = c->next) {
        if (c->pos < p) found = c;
    }
    return found;
}

void CopyColour(COL* to, const COL& from) {
    to->r = from.r;
    to->g = from.g;
    to->b = from.b;
    to->a = from.a;
}

}  // namespace

TEX DefaultTexture() {
    TEX value{};
    SetTexDefaults(&value);
    return value;
}

TEX* NewTexture(TEX** head, const TEX& value, RecordAllocator& alloc) {
    TEX* tex = CreateInList(alloc, head, static_cast<TEX*>(nullptr));
    if (!tex) {
        ShowErrorBox("No memory for new texture !");
        return nullptr;
    }
    AssignValue(tex, value);
    return tex;
}

TEX* NewTexture(TEX** head, const TEX& value) { return NewTexture(head, value, RecordAlloc()); }

COL* InsertStop(COL** head, double p, RecordAllocator& alloc) {
    const bool wasEmpty = *head == nullptr;
    const COL shown = ColorAt(*head, p);
    COL* after = LastStopBelow(*head, p);

    COL* stop = static_cast<COL*>(alloc.Allocate(sizeof(COL)));
    if (!stop) {
        ShowErrorBox("No memory for new color !", MB_TASKMODAL);
        return nullptr;
    }
    Link(head, after, stop);
    stop->pos = p;

    if (wasEmpty) {
        stop->r = stop->g = stop->b = 255;
        stop->a = 0;
    } else if (!stop->prev) {
        CopyColour(stop, *stop->next);
    } else if (!stop->next) {
        CopyColour(stop, *stop->prev);
    } else {
        CopyColour(stop, shown);
    }
    return stop;
}

COL* InsertStop(COL** head, double p) { return InsertStop(head, p, RecordAlloc()); }

ED_OBJ* NewObject(ED_OBJ** head, std::uint16_t type, RecordAllocator& alloc) {
    ED_OBJ* object = CreateInList(alloc, head, static_cast<ED_OBJ*>(nullptr));
    if (!object) {
        ShowErrorBox("No memory for new object !");
        return nullptr;
    }
    SetObjectDefaults(object, type);

    // The object is only usable with its first layer, its first stop and, for a quadric, its
    // coefficient block; when one of them cannot be made the object goes again, so no
    // half-made object stays in the list (each step has shown its own message).
    TEX* layer = NewTexture(&object->tex, DefaultTexture(), alloc);
    bool complete = layer && InsertStop(&layer->cols, 0.5, alloc);
    if (complete && TypeCode(type) == TYPE_QUADRIC) {
        QUADRIC* quadric = CreateInList(alloc, &object->quadric, static_cast<QUADRIC*>(nullptr));
        if (quadric) {
            SetQuadricDefaults(quadric);
        } else {
            complete = false;
        }
    }
    if (!complete) {
        ReleaseObject(alloc, head, object);
        return nullptr;
    }
    return object;
}

ED_OBJ* NewObject(ED_OBJ** head, std::uint16_t type) {
    return NewObject(head, type, RecordAlloc());
}
