#include "mpi/scene_stream.h"

#include <mpi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Each piece is announced by its size, or one of these: the file ended, a read failed, or the
// stream is closed (no more announcements follow).
constexpr std::int64_t PIECE_END_OF_FILE = 0;
constexpr std::int64_t PIECE_READ_ERROR = -1;
constexpr std::int64_t PIECES_CLOSED = -2;

void Broadcast(void* data, std::size_t size) {
    // A piece is smaller than an int can count.
    MPI_Bcast(data, static_cast<int>(size), MPI_BYTE, 0, MPI_COMM_WORLD);
}

std::int64_t BroadcastAnnouncement(std::int64_t announcement) {
    Broadcast(&announcement, sizeof announcement);
    return announcement;
}

// The piece at hand and how much of it was read.
struct Piece {
    std::vector<char> bytes;
    std::size_t size = 0;
    std::size_t taken = 0;

    // Hands out what is left of the piece; how much.
    std::size_t Take(char* buffer, std::size_t room) {
        const std::size_t n = std::min(room, size - taken);
        std::memcpy(buffer, bytes.data() + taken, n);
        taken += n;
        return n;
    }
};

// Rank 0's side: each read that finds the piece used up reads the next one from the file and
// broadcasts it.
struct Sharing {
    std::FILE* file;
    Piece piece;

    static ssize_t Read(void* cookie, char* buffer, std::size_t room) {
        auto* sharing = static_cast<Sharing*>(cookie);
        Piece& piece = sharing->piece;
        if (piece.taken == piece.size) {
            piece.size = std::fread(piece.bytes.data(), 1, piece.bytes.size(), sharing->file);
            piece.taken = 0;
            if (piece.size == 0) {
                const bool failed = std::ferror(sharing->file) != 0;
                BroadcastAnnouncement(failed ? PIECE_READ_ERROR : PIECE_END_OF_FILE);
                return failed ? -1 : 0;
            }
            BroadcastAnnouncement(static_cast<std::int64_t>(piece.size));
            Broadcast(piece.bytes.data(), piece.size);
        }
        return static_cast<ssize_t>(piece.Take(buffer, room));
    }

    static int Close(void* cookie) {
        BroadcastAnnouncement(PIECES_CLOSED);
        delete static_cast<Sharing*>(cookie);
        return 0;
    }
};

// Every other rank's side: each read that finds the piece used up takes the next broadcast.
struct Shared {
    Piece piece;
    bool closed = false;  // rank 0 has closed its stream: nothing more comes

    // The next announcement and its piece; the announcement.
    std::int64_t Receive() {
        const std::int64_t announcement = BroadcastAnnouncement(0);
        if (announcement == PIECES_CLOSED) closed = true;
        if (announcement > 0) {
            piece.size = static_cast<std::size_t>(announcement);
            piece.taken = 0;
            Broadcast(piece.bytes.data(), piece.size);
        }
        return announcement;
    }

    void TakeTheRest() {
        while (!closed) Receive();
    }

    static ssize_t Read(void* cookie, char* buffer, std::size_t room) {
        auto* shared = static_cast<Shared*>(cookie);
        Piece& piece = shared->piece;
        if (piece.taken == piece.size) {
            if (shared->closed) return 0;
            const std::int64_t announcement = shared->Receive();
            if (announcement == PIECE_READ_ERROR) return -1;
            if (announcement <= 0) return 0;
        }
        return static_cast<ssize_t>(piece.Take(buffer, room));
    }

    static int Close(void* cookie) {
        auto* shared = static_cast<Shared*>(cookie);
        shared->TakeTheRest();
        delete shared;
        return 0;
    }
};

template <class Side>
std::FILE* OpenStream(std::unique_ptr<Side> side) {
    cookie_io_functions_t io{};
    io.read = &Side::Read;
    io.close = &Side::Close;
    std::FILE* stream = fopencookie(side.get(), "rb", io);
    if (stream != nullptr) side.release();
    return stream;
}

}  // namespace

void BroadcastSceneStart(SceneStart* start) {
    struct {
        std::int32_t follows;
        std::int32_t status;
        std::uint64_t nameBytes;
    } head{start->follows, start->status, start->name.size()};
    Broadcast(&head, sizeof head);
    start->follows = head.follows != 0;
    start->status = head.status;
    start->name.resize(head.nameBytes);
    if (start->follows) Broadcast(start->name.data(), start->name.size());
}

std::FILE* OpenSharingStream(std::FILE* file) {
    std::unique_ptr<Sharing> sharing;
    std::FILE* stream = nullptr;
    try {
        sharing.reset(new Sharing{file, Piece{std::vector<char>(SCENE_PIECE)}});
        stream = OpenStream(std::move(sharing));
    } catch (const std::bad_alloc&) {
    }
    if (stream == nullptr) BroadcastAnnouncement(PIECES_CLOSED);
    return stream;
}

std::FILE* OpenSharedStream() {
    std::unique_ptr<Shared> shared;
    std::FILE* stream = nullptr;
    try {
        shared.reset(new Shared{Piece{std::vector<char>(SCENE_PIECE)}});
        stream = OpenStream(std::move(shared));
    } catch (const std::bad_alloc&) {
    }
    // Without room for one piece this rank cannot take rank 0's broadcasts, which go on all
    // the same: the job cannot.
    if (stream == nullptr) MPI_Abort(MPI_COMM_WORLD, 255);
    return stream;
}
