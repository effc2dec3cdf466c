#include "mpi/scene_stream.h"

#include <mpi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "mpi/scene_pieces.h"

namespace {

// What comes next is announced ahead: the size of the next message (a piece, packed, behind the
// announcement of the message after it), or one of these: the file ended, a read failed (then
// only the closing announcement follows, on its own), or the stream is closed (nothing more
// follows). The first announcement goes on its own. Every piece thus costs one broadcast, and
// it is a non-blocking one: while the ranks read one piece the next is on its way, passed on
// by every rank's reads, so a piece costs the time its bytes take on the network rather than
// that and a round trip along the broadcast and the reading of the piece besides.
constexpr std::int64_t PIECE_END_OF_FILE = 0;
constexpr std::int64_t PIECE_READ_ERROR = -1;
constexpr std::int64_t PIECES_CLOSED = -2;

void Broadcast(void* data, std::size_t size) {
    // Announcements only: a few bytes.
    MPI_Bcast(data, static_cast<int>(size), MPI_BYTE, 0, MPI_COMM_WORLD);
}

std::int64_t BroadcastAnnouncement(std::int64_t announcement) {
    Broadcast(&announcement, sizeof announcement);
    return announcement;
}

// A message: the announcement of the next, then the packed piece.
constexpr std::size_t HEAD = sizeof(std::int64_t);

struct Message {
    std::vector<char> bytes = std::vector<char>(HEAD + PACKED_PIECE);
    std::size_t size = 0;

    std::int64_t Announced() const {
        std::int64_t announcement = 0;
        std::memcpy(&announcement, bytes.data(), HEAD);
        return announcement;
    }
};

// The message on its way, at most one: started, moved on by Progress, waited for by Finish.
struct InFlight {
    MPI_Request request = MPI_REQUEST_NULL;

    void Start(Message* message) {
        // A packed piece is smaller than an int can count.
        MPI_Ibcast(message->bytes.data(), static_cast<int>(message->size), MPI_BYTE, 0,
                   MPI_COMM_WORLD, &request);
    }
    void Progress() {
        if (request == MPI_REQUEST_NULL) return;
        int done = 0;
        MPI_Test(&request, &done, MPI_STATUS_IGNORE);
    }
    void Finish() { MPI_Wait(&request, MPI_STATUS_IGNORE); }
};

// The piece at hand and how much of it was read.
struct Piece {
    std::vector<char> bytes = std::vector<char>(SCENE_PIECE);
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

// Rank 0's side: the piece its reader takes from, whose message is on its way; the next one,
// read and packed into the message that goes out once the reader has used up the piece at hand;
// and the one after, read and packed just before that message goes out, which announces it.
// Everything is made when the stream opens, so reading allocates nothing.
struct Sharing {
    explicit Sharing(std::FILE* read) : file(read) {}

    std::FILE* file;
    Piece piece;
    Piece next;
    Message message;  // the next piece's, its head left to fill
    Message sent;     // the piece at hand's, on its way
    InFlight flight;
    PiecePacker packer;
    std::int64_t announced = PIECES_CLOSED;  // what the last message said comes next

    // Reads the piece after those read into *into and packs it into *packed; the announcement
    // of that message. A piece that cannot be packed is a read error, on every rank alike.
    std::int64_t ReadAhead(Piece* into, Message* packed) {
        into->size = std::fread(into->bytes.data(), 1, into->bytes.size(), file);
        into->taken = 0;
        if (into->size == 0) {
            return std::ferror(file) != 0 ? PIECE_READ_ERROR : PIECE_END_OF_FILE;
        }
        const std::size_t n = packer.Pack(into->bytes.data(), into->size, &packed->bytes[HEAD]);
        if (n == 0) {
            return PIECE_READ_ERROR;
        }
        packed->size = HEAD + n;
        return static_cast<std::int64_t>(packed->size);
    }

    // The message read ahead goes out, announcing what follows it; its piece is at hand.
    void SendNext(std::int64_t after) {
        std::memcpy(message.bytes.data(), &after, HEAD);
        flight.Start(&message);
        std::swap(piece, next);
        std::swap(message, sent);
        announced = after;
    }

    static ssize_t Read(void* cookie, char* buffer, std::size_t room) {
        auto* sharing = static_cast<Sharing*>(cookie);
        sharing->flight.Progress();
        if (sharing->piece.taken == sharing->piece.size) {
            if (sharing->announced <= 0) {
                return sharing->announced == PIECE_READ_ERROR ? -1 : 0;
            }
            // The message on its way has gone out; its buffers and the piece used up take the
            // piece after the next.
            sharing->flight.Finish();
            sharing->SendNext(sharing->ReadAhead(&sharing->piece, &sharing->sent));
        }
        return static_cast<ssize_t>(sharing->piece.Take(buffer, room));
    }

    // Ends the broadcasts: the message announced goes all the same, saying nothing follows.
    void End() {
        flight.Finish();
        if (announced > 0) {
            SendNext(PIECES_CLOSED);
            flight.Finish();
        } else if (announced != PIECES_CLOSED) {
            announced = BroadcastAnnouncement(PIECES_CLOSED);
        }
    }

    static int Close(void* cookie) {
        auto* sharing = static_cast<Sharing*>(cookie);
        sharing->End();
        delete sharing;
        return 0;
    }
};

// Every other rank's side: the message whose piece is at hand, and the next one on its way,
// taken in when the piece is used up.
struct Shared {
    explicit Shared(int ofRank) : rank(ofRank) {}

    int rank;
    Piece piece;
    Message message;   // the piece at hand's
    Message incoming;  // the next, on its way when announced is a size
    InFlight flight;
    PieceUnpacker unpacker;
    std::int64_t announced = PIECES_CLOSED;  // what the last broadcast said comes next
    bool damaged = false;  // a piece came damaged: the stream reads as failed from there

    // Starts taking in the message announced, if one is.
    void Expect() {
        if (announced <= 0) return;
        const auto size = static_cast<std::size_t>(announced);
        if (size <= HEAD || size > incoming.bytes.size()) {
            // No message rank 0 sends is of this size: the announcement itself was damaged,
            // and the broadcasts cannot be followed.
            std::fprintf(stderr, "lumo-mpi, rank %d: a piece of the scene came damaged.\n", rank);
            MPI_Abort(MPI_COMM_WORLD, 255);
        }
        incoming.size = size;
        flight.Start(&incoming);
    }

    // The next broadcast in; the piece of a message unpacked when unpack says so, and the
    // message after it started.
    void Receive(bool unpack) {
        if (announced <= 0) {
            announced = BroadcastAnnouncement(0);
            Expect();
            return;
        }
        flight.Finish();
        std::swap(message, incoming);
        announced = message.Announced();
        Expect();
        if (!unpack || damaged) return;
        std::string fault;
        piece.size =
            unpacker.Unpack(&message.bytes[HEAD], message.size - HEAD, piece.bytes.data(), &fault);
        piece.taken = 0;
        if (!fault.empty()) {
            std::fprintf(stderr, "lumo-mpi, rank %d: %s.\n", rank, fault.c_str());
            damaged = true;
        }
    }

    static ssize_t Read(void* cookie, char* buffer, std::size_t room) {
        auto* shared = static_cast<Shared*>(cookie);
        shared->flight.Progress();
        Piece& piece = shared->piece;
        if (piece.taken == piece.size && !shared->damaged) {
            if (shared->announced <= 0) {
                return shared->announced == PIECE_READ_ERROR ? -1 : 0;
            }
            shared->Receive(true);
        }
        if (shared->damaged) return -1;
        return static_cast<ssize_t>(piece.Take(buffer, room));
    }

    // Takes in the broadcasts left, up to their end.
    static int Close(void* cookie) {
        auto* shared = static_cast<Shared*>(cookie);
        while (shared->announced != PIECES_CLOSED) shared->Receive(false);
        delete shared;
        return 0;
    }
};

// The only rank's side: the file as it is read.
struct Alone {
    static ssize_t Read(void* cookie, char* buffer, std::size_t room) {
        std::FILE* file = static_cast<std::FILE*>(cookie);
        const std::size_t n = std::fread(buffer, 1, room, file);
        return n == 0 && std::ferror(file) != 0 ? -1 : static_cast<ssize_t>(n);
    }

    static int Close(void*) { return 0; }  // the caller closes the file
};

// A stream over side, which it owns once made; null when none could be made.
template <class Side>
std::FILE* OpenStream(Side* side) {
    cookie_io_functions_t io{};
    io.read = &Side::Read;
    io.close = &Side::Close;
    return fopencookie(side, "rb", io);
}

std::FILE* OpenStream(std::FILE* file) {
    cookie_io_functions_t io{};
    io.read = &Alone::Read;
    io.close = &Alone::Close;
    return fopencookie(file, "rb", io);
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
    int ranks = 1;
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);
    if (ranks == 1) {
        return OpenStream(file);  // no rank to share with: nothing to pack or broadcast
    }
    std::unique_ptr<Sharing> sharing;
    try {
        sharing.reset(new Sharing(file));
    } catch (const std::bad_alloc&) {
    }
    if (sharing == nullptr || !sharing->packer.ok()) {
        BroadcastAnnouncement(PIECES_CLOSED);  // the other ranks read an empty stream
        return nullptr;
    }
    // The first message is announced on its own.
    sharing->announced =
        BroadcastAnnouncement(sharing->ReadAhead(&sharing->next, &sharing->message));
    std::FILE* stream = OpenStream(sharing.get());
    if (stream == nullptr) {
        sharing->End();
    } else {
        sharing.release();
    }
    return stream;
}

std::FILE* OpenSharedStream(int rank) {
    std::unique_ptr<Shared> shared;
    try {
        shared.reset(new Shared(rank));
    } catch (const std::bad_alloc&) {
    }
    // Without room for a piece this rank cannot take rank 0's broadcasts, which go on all
    // the same: the job cannot.
    if (shared == nullptr || !shared->unpacker.ok()) MPI_Abort(MPI_COMM_WORLD, 255);
    shared->Receive(false);  // the first announcement, and the first message started
    std::FILE* stream = OpenStream(shared.get());
    if (stream == nullptr) MPI_Abort(MPI_COMM_WORLD, 255);
    shared.release();
    return stream;
}
