#include "win/record_alloc.h"

#include <cstdio>

#include "platform/win16/win16.h"
#include "win/error_box.h"

void* WorkbenchAllocator::Allocate(std::size_t size) {
    HGLOBAL hmem =
        GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    void* record = hmem ? GlobalLock(hmem) : nullptr;
    if (!record) {
        if (hmem) GlobalFree(hmem);
        char text[64];
        std::snprintf(text, sizeof text, "Could not allocate %d bytes !", static_cast<int>(size));
        ShowErrorBox(text);
        return nullptr;
    }
    static_cast<RECORD*>(record)->hmem = hmem;
    return record;
}

void WorkbenchAllocator::Release(RECORD* record) {
    if (!record) return;
    HGLOBAL hmem = record->hmem;
    GlobalUnlock(hmem);
    GlobalFree(hmem);
}

RecordAllocator& RecordAlloc() {
    static WorkbenchAllocator allocator;
    return allocator;
}
