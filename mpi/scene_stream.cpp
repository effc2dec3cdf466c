#include "mpi/scene_stream.h"

#include <mpi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "mpi/scene_pieces.h"

namespace {

// What comes as each message is announced ahead: its size (a piece, packed, behind the
// announcement of the message PIECES_ON_THE_WAY further on), or one of these, after which no
// message comes: the file ended, a read failed, or the stream was closed. The first
// PIECES_ON_THE_WAY announcements go on their own, together. So every rank knows the sizes of
// the next PIECES_ON_THE_WAY messages and takes them in at once, non-blocking broadcasts that
// every rank's reads move on: a piece costs the time its bytes take on the network, and the
// round trips of its broadcast are shared with the pieces on their way beside it.
constexpr std::int64_t PIECE_END_OF_FILE = 0;
constexpr std::int64_t PIECE_READ_ERROR = -1;
constexpr std::int64_t PIECES_CLOSED = -2;

constexpr std::size_t AHEAD = PIECES_ON_THE_WAY;
static_assert(AHEAD >= 1);

void Broadcast(void* data, std::size_t size) {
    // Announcements only: a few bytes.
    MPI_Bcast(data, static_cast<int>(size), MPI_BYTE, 0, MPI_COMM_WORLD);
}

// The first announcements, of messages 0 .. AHEAD - 1.
struct FirstAnnouncements {
    std::int64_t of[AHEAD];
};

// A message: the announcement of the message AHEAD further on, then the packed piece.
constexpr std::size_t HEAD = sizeof(std::int64_t);

// Room for bytes, left as it is made: only the pages a message's bytes reach are touched.
using Room = std::unique_ptr<char[]>;

struct Message {
    Room bytes = Room(new char[HEAD + PACKED_PIECE]);
    std::size_t size = 0;
    MPI_Request request = MPI_REQUEST_NULL;  // its broadcast, while on its way

    std::int64_t Announced() const {
        std::int64_t announcement = 0;
        std::memcpy(&announcement, bytes.get(), HEAD);
        return announcement;
    }
    void Announce(std::int64_t announcement) { std::memcpy(bytes.get(), &announcement, HEAD); }

    void Start() {
        // A packed piece is smaller than an int can count.
        MPI_Ibcast(bytes.get(), static_cast<int>(size), MPI_BYTE, 0, MPI_COMM_WORLD, &request);
    }
    void Progress() {
        if (request == MPI_REQUEST_NULL) return;
        int done = 0;
        MPI_Test(&request, &done, MPI_STATUS_IGNORE);
    }
    void Finish() { MPI_Wait(&request, MPI_STATUS_IGNORE); }
};

// A piece of the file and how much of it was read.
struct Piece {
    Room bytes = Room(new char[SCENE_PIECE]);
    std::size_t size = 0;
    std::size_t taken = 0;

    bool UsedUp() const { return taken == size; }
    // Hands out what is left of the piece; how much.
    std::size_t Take(char* buffer, std::size_t room) {
        const std::size_t n = std::min(room, size - taken);
        std::memcpy(buffer, bytes.get() + taken, n);
        taken += n;
        return n;
    }
};

// Rank 0's side. Piece j (from 0) is in pieces[j % (AHEAD + 1)] and its message in
// messages[j % (2 AHEAD)]. When the reader asks for piece j, message j goes out, announcing
// message j + AHEAD, which is read and packed then: pieces j + 1 .. j + AHEAD wait packed, and
// messages j - AHEAD + 1 .. j may still be on their way, so message j - AHEAD's room is the
// first that must be free again. Everything is made when the stream opens, so reading
// allocates nothing.
struct Sharing {
    explicit Sharing(std::FILE* read) : file(read) {}

    std::FILE* file;
    Piece pieces[AHEAD + 1];
    Message messages[2 * AHEAD];
    PiecePacker packer;
    std::int64_t atHand = -1;  // the piece the reader takes from; none before the first
    std::int64_t ending = -1;  // the first message not sent: the file ended, or a read failed
    std::int64_t how = PIECE_END_OF_FILE;  // its announcement, once ending is known

    Piece& PieceOf(std::int64_t j) { return pieces[j % (AHEAD + 1)]; }
    Message& MessageOf(std::int64_t j) { return messages[j % (2 * AHEAD)]; }
    bool Ended(std::int64_t j) const { return ending >= 0 && j >= ending; }

    // Reads piece j (whose room the piece used up before takes) and packs it into its message;
    // its announcement. A piece that cannot be packed is a read error, on every rank alike.
    std::int64_t ReadAhead(std::int64_t j) {
        Piece& piece = PieceOf(j);
        Message& message = MessageOf(j);
        message.Finish();  // the message whose room this was has gone out
        piece.size = std::fread(piece.bytes.get(), 1, SCENE_PIECE, file);
        piece.taken = 0;
        std::size_t n = 0;
        if (piece.size != 0) {
            n = packer.Pack(piece.bytes.get(), piece.size, message.bytes.get() + HEAD);
        }
        if (n == 0) {
            ending = j;
            how = piece.size == 0 && std::ferror(file) == 0 ? PIECE_END_OF_FILE : PIECE_READ_ERROR;
            return how;
        }
        message.size = HEAD + n;
        return static_cast<std::int64_t>(message.size);
    }

    // The first announcements, for the stream's opening.
    FirstAnnouncements ReadFirst() {
        FirstAnnouncements first;
        for (std::size_t j = 0; j < AHEAD; ++j) {
            first.of[j] = Ended(j) ? PIECES_CLOSED : ReadAhead(j);
        }
        return first;
    }

    // Message j goes out, announcing message j + AHEAD.
    void Send(std::int64_t j, std::int64_t after) {
        Message& message = MessageOf(j);
        message.Announce(after);
        message.Start();
    }

    void Progress() {
        for (Message& message : messages) message.Progress();
    }

    static ssize_t Read(void* cookie, char* buffer, std::size_t room) {
        auto* sharing = static_cast<Sharing*>(cookie);
        sharing->Progress();
        if (sharing->atHand < 0 || sharing->PieceOf(sharing->atHand).UsedUp()) {
            const std::int64_t j = sharing->atHand + 1;
            if (sharing->Ended(j)) {
                return sharing->how == PIECE_END_OF_FILE ? 0 : -1;
            }
            const std::int64_t after = j + static_cast<std::int64_t>(AHEAD);
            sharing->Send(j, sharing->Ended(after) ? PIECES_CLOSED : sharing->ReadAhead(after));
            sharing->atHand = j;
        }
        return static_cast<ssize_t>(sharing->PieceOf(sharing->atHand).Take(buffer, room));
    }

    // Ends the broadcasts: the messages announced go all the same, in turn, the first saying
    // that nothing follows the last of them.
    void End() {
        for (std::int64_t j = atHand + 1;
             j <= atHand + static_cast<std::int64_t>(AHEAD) && !Ended(j); ++j) {
            Send(j, PIECES_CLOSED);
        }
        for (Message& message : messages) message.Finish();
    }

    static int Close(void* cookie) {
        auto* sharing = static_cast<Sharing*>(cookie);
        sharing->End();
        delete sharing;
        return 0;
    }
};

// Every other rank's side: message j (from 0) is taken in into messages[j % AHEAD], from the
// moment its size is known until the reader asks for its piece, which is then unpacked into
// the one piece at hand.
struct Shared {
    explicit Shared(int ofRank) : rank(ofRank) {}

    int rank;
    Piece piece;
    Message messages[AHEAD];
    PieceUnpacker unpacker;
    std::int64_t next = 0;             // the next message to take in
    std::int64_t ending = -1;          // the first message that does not come, once announced
    std::int64_t how = PIECES_CLOSED;  // its announcement
    bool damaged = false;  // a piece came damaged: the stream reads as failed from there

    Message& MessageOf(std::int64_t j) { return messages[j % AHEAD]; }
    bool Ended(std::int64_t j) const { return ending >= 0 && j >= ending; }

    // What comes as message j is announced: starts taking it in if it comes. Announcements
    // past the first that says nothing comes are of no message.
    void Expect(std::int64_t j, std::int64_t announcement) {
        if (Ended(j)) return;
        if (announcement <= 0) {
            ending = j;
            how = announcement;
            return;
        }
        Message& message = MessageOf(j);
        const auto size = static_cast<std::size_t>(announcement);
        if (size <= HEAD || size > HEAD + PACKED_PIECE) {
            // No message rank 0 sends is of this size: the announcement itself was damaged,
            // and the broadcasts cannot be followed.
            std::fprintf(stderr, "lumo-mpi, rank %d: a piece of the scene came damaged.\n", rank);
            MPI_Abort(MPI_COMM_WORLD, 255);
        }
        message.size = size;
        message.Start();
    }

    void ReceiveFirst() {
        FirstAnnouncements first;
        Broadcast(&first, sizeof first);
        for (std::size_t j = 0; j < AHEAD; ++j) Expect(j, first.of[j]);
    }

    // The next message in (one is to come); its piece unpacked when unpack says so; the
    // message it announces started.
    void Receive(bool unpack) {
        const std::int64_t j = next++;
        Message& message = MessageOf(j);
        message.Finish();
        const std::int64_t after = message.Announced();
        if (unpack && !damaged) {
            std::string fault;
            piece.size = unpacker.Unpack(message.bytes.get() + HEAD, message.size - HEAD,
                                         piece.bytes.get(), &fault);
            piece.taken = 0;
            if (!fault.empty()) {
                std::fprintf(stderr, "lumo-mpi, rank %d: %s.\n", rank, fault.c_str());
                damaged = true;
            }
        }
        // Its room is free now that its piece is out.
        Expect(j + static_cast<std::int64_t>(AHEAD), after);
    }

    void Progress() {
        for (Message& message : messages) message.Progress();
    }

    static ssize_t Read(void* cookie, char* buffer, std::size_t room) {
        auto* shared = static_cast<Shared*>(cookie);
        shared->Progress();
        if (shared->piece.UsedUp() && !shared->damaged) {
            if (shared->Ended(shared->next)) {
                // Rank 0 closing its stream before its reader had read what this one asks for
                // can only mean rank 0 failed: the scene is not read here either.
                return shared->how == PIECE_END_OF_FILE ? 0 : -1;
            }
            shared->Receive(true);
        }
        if (shared->damaged) return -1;
        return static_cast<ssize_t>(shared->piece.Take(buffer, room));
    }

    // Takes in the messages left, up to their end.
    static int Close(void* cookie) {
        auto* shared = static_cast<Shared*>(cookie);
        while (!shared->Ended(shared->next)) shared->Receive(false);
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
        FirstAnnouncements none;
        std::fill(std::begin(none.of), std::end(none.of), PIECES_CLOSED);
        Broadcast(&none, sizeof none);  // the other ranks read an empty stream
        return nullptr;
    }
    FirstAnnouncements first = sharing->ReadFirst();
    Broadcast(&first, sizeof first);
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
    // Without room for its pieces this rank cannot take rank 0's broadcasts, which go on all
    // the same: the job cannot.
    if (shared == nullptr || !shared->unpacker.ok()) MPI_Abort(MPI_COMM_WORLD, 255);
    shared->ReceiveFirst();  // the first announcements, and their messages started
    std::FILE* stream = OpenStream(shared.get());
    if (stream == nullptr) MPI_Abort(MPI_COMM_WORLD, 255);
    shared.release();
    return stream;
}
