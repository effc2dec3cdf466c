#include "mpi/scene_pieces.h"

namespace {

// The fastest level: packing must keep up with rank 0 reading the file, and the scenes' default
// fields repeat so much that higher levels gain little.
constexpr int PACK_LEVEL = 1;

}  // namespace

PiecePacker::PiecePacker() : context_(ZSTD_createCCtx()) {
    if (context_ != nullptr &&
        (ZSTD_isError(ZSTD_CCtx_setParameter(context_, ZSTD_c_compressionLevel, PACK_LEVEL)) ||
         ZSTD_isError(ZSTD_CCtx_setParameter(context_, ZSTD_c_checksumFlag, 1)))) {
        ZSTD_freeCCtx(context_);
        context_ = nullptr;
    }
}

PiecePacker::~PiecePacker() { ZSTD_freeCCtx(context_); }

std::size_t PiecePacker::Pack(const char* bytes, std::size_t size, char* room) {
    const std::size_t n = ZSTD_compress2(context_, room, PACKED_PIECE, bytes, size);
    return ZSTD_isError(n) ? 0 : n;
}

PieceUnpacker::PieceUnpacker() : context_(ZSTD_createDCtx()) {}

PieceUnpacker::~PieceUnpacker() { ZSTD_freeDCtx(context_); }

std::size_t PieceUnpacker::Unpack(const char* packed, std::size_t size, char* room,
                                  std::string* fault) {
    fault->clear();
    // One frame that states its size, no larger than a piece, and nothing after it.
    const unsigned long long stated = ZSTD_getFrameContentSize(packed, size);
    if (stated == ZSTD_CONTENTSIZE_ERROR || stated == ZSTD_CONTENTSIZE_UNKNOWN) {
        *fault = "a piece of the scene came damaged (no piece's head)";
        return 0;
    }
    if (stated == 0 || stated > SCENE_PIECE) {
        *fault = "a piece of the scene came damaged (it says it holds " + std::to_string(stated) +
                 " bytes)";
        return 0;
    }
    if (ZSTD_findFrameCompressedSize(packed, size) != size) {
        *fault = "a piece of the scene came damaged (short, or with bytes after its end)";
        return 0;
    }
    const std::size_t n = ZSTD_decompressDCtx(context_, room, SCENE_PIECE, packed, size);
    if (ZSTD_isError(n)) {
        *fault = std::string("a piece of the scene came damaged (") + ZSTD_getErrorName(n) + ")";
        return 0;
    }
    if (n != stated) {
        *fault = "a piece of the scene came damaged (not of the size it says)";
        return 0;
    }
    return n;
}
