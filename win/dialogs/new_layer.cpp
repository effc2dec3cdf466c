#include "win/dialogs/new_layer.h"

#include "win/new_records.h"
#include "win/record_alloc.h"

TEX* MakeNewLayer() {
    TEX* holder = nullptr;
    TEX* layer = NewTexture(&holder, DefaultTexture());
    if (!layer) return nullptr;
    if (!InsertStop(&layer->cols, 0.5)) {
        // A layer without a stop would paint black; better no new layer at all.
        ReleaseTextureList(RecordAlloc(), &holder);
        return nullptr;
    }
    // The only record of the local list: its links are null, so it is in no list.
    return layer;
}
