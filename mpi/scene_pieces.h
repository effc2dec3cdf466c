#pragma once

// The scene file's pieces as they cross the network: each piece packed on its own (Zstandard,
// with a checksum of the piece), so that a scene of mostly default fields takes a few times
// fewer bytes, and so fewer round trips, to reach every rank; and unpacked by every other rank
// into the bytes rank 0 read. A piece that comes damaged or short is refused with the reason,
// never taken for other bytes.

#include <zstd.h>

#include <cstddef>
#include <string>

// The most bytes of the file a piece holds before it is packed.
constexpr std::size_t SCENE_PIECE = 4u << 20;
// The most bytes a piece takes packed.
constexpr std::size_t PACKED_PIECE = ZSTD_COMPRESSBOUND(SCENE_PIECE);

class PiecePacker {
  public:
    PiecePacker();
    ~PiecePacker();
    PiecePacker(const PiecePacker&) = delete;
    PiecePacker& operator=(const PiecePacker&) = delete;

    // False when the packer could not be made (no memory).
    bool ok() const { return context_ != nullptr; }
    // size bytes (1 .. SCENE_PIECE) packed into room (PACKED_PIECE bytes); how many it takes,
    // 0 when packing failed.
    std::size_t Pack(const char* bytes, std::size_t size, char* room);

  private:
    ZSTD_CCtx* context_;
};

class PieceUnpacker {
  public:
    PieceUnpacker();
    ~PieceUnpacker();
    PieceUnpacker(const PieceUnpacker&) = delete;
    PieceUnpacker& operator=(const PieceUnpacker&) = delete;

    bool ok() const { return context_ != nullptr; }
    // The piece that size packed bytes hold, into room (SCENE_PIECE bytes); its size. *fault
    // is left empty when the piece was whole, else says why not (and room is not to be used).
    std::size_t Unpack(const char* packed, std::size_t size, char* room, std::string* fault);

  private:
    ZSTD_DCtx* context_;
};
