// Global memory blocks behind 16-bit handles. Blocks never move, so a locked pointer stays
// valid for the block's life. Blocks not asked to be zero-filled start with a fill pattern
// (0xCD), so that code relying on zeroes it did not ask for shows itself.

#include <cstdlib>
#include <cstring>

#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {
// The bytes the live blocks hold, for the cap a test may set.
long long bytesInUse = 0;
}  // namespace

struct Block {
    void* data = nullptr;
    DWORD size = 0;
    int locks = 0;
    ~Block() {
        std::free(data);
        bytesInUse -= size;
    }
};

HandleTable<Block, 14>& Blocks() {
    static HandleTable<Block, 14> table;
    return table;
}

// A test may make allocations fail: after this many more successes every GlobalAlloc fails
// until the limit is lifted (negative).
int& GlobalAllocSuccessesLeft() {
    static int left = -1;
    return left;
}

long long& GlobalMemoryCap() {
    static long long cap = -1;
    return cap;
}

long long GlobalMemoryInUse() { return bytesInUse; }

}  // namespace win16

using namespace win16;

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
    int& left = GlobalAllocSuccessesLeft();
    if (left == 0) return 0;
    const long long cap = GlobalMemoryCap();
    if (cap >= 0 && bytesInUse + size > cap) return 0;
    auto block = std::make_shared<Block>();
    block->data = std::malloc(size ? size : 1);
    if (!block->data) return 0;
    block->size = size;
    bytesInUse += size;
    std::memset(block->data, (flags & GMEM_ZEROINIT) ? 0 : 0xCD, size);
    HGLOBAL handle = Blocks().Add(block);
    if (handle && left > 0) --left;
    return handle;
}

LPVOID GlobalLock(HGLOBAL mem) {
    Block* b = Blocks().Get(mem);
    if (!b) return nullptr;
    ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    Block* b = Blocks().Get(mem);
    if (!b || b->locks == 0) return FALSE;
    return --b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL mem) { return Blocks().Remove(mem) ? 0 : mem; }

DWORD GlobalSize(HGLOBAL mem) {
    Block* b = Blocks().Get(mem);
    return b ? b->size : 0;
}
