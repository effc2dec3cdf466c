/*
 * Carries traced rows to rank 0 as one byte message each, and blocks back as two 32-bit integers,
 * the two kinds told apart by their tags. Each receiver keeps at most one request open between
 * calls, and MPI_REQUEST_NULL means that none is. Buffers of unfinished requests are members or
 * list entries, since MPI uses them after the call that started the transfer has returned. The
 * head travels as raw memory, so all ranks must agree on its layout and byte order.
 */
#include "mpi/block_messages.h"

#include <cstring>

namespace {

constexpr int TAG_TRACED = 1;
constexpr int TAG_BLOCK = 2;

// A traced message: first row, rows, threads, then the rows' bytes.
struct TracedHead {
    std::int32_t firstRow;
    std::int32_t rows;
    std::int32_t threads;
};

}  // namespace

void SendTraced(const TracedBlock* traced, int threads) {
    const TracedHead head{traced != nullptr ? traced->block.firstRow : 0,
                          traced != nullptr ? traced->block.rows : 0, threads};
    const std::size_t rowBytes = traced != nullptr ? traced->bgr.size() : 0;
    // Five rows of 37 pixels make 12 + 3 x 37 x 5 = 567 bytes; a request without rows is the 12
    // bytes of the head alone.
    std::vector<std::uint8_t> message(sizeof head + rowBytes);
    std::memcpy(message.data(), &head, sizeof head);
    if (rowBytes > 0) {
        std::memcpy(message.data() + sizeof head, traced->bgr.data(), rowBytes);
    }
    MPI_Send(message.data(), static_cast<int>(message.size()), MPI_BYTE, 0, TAG_TRACED,
             MPI_COMM_WORLD);
}

bool TracedReceiver::Poll(TracedMessage* message) {
    // While a receive is open, source_ and bytes_ belong to it, so no other message is looked for.
    if (request_ == MPI_REQUEST_NULL) {
        int waiting = 0;
        MPI_Status status;
        MPI_Iprobe(MPI_ANY_SOURCE, TAG_TRACED, MPI_COMM_WORLD, &waiting, &status);
        if (!waiting) {
            return false;
        }
        int size = 0;
        MPI_Get_count(&status, MPI_BYTE, &size);
        source_ = status.MPI_SOURCE;
        bytes_.resize(static_cast<std::size_t>(size > 0 ? size : 0));
        // Names the probed source, not MPI_ANY_SOURCE: another rank's message could be longer than
        // the buffer sized here.
        MPI_Irecv(bytes_.data(), size, MPI_BYTE, source_, TAG_TRACED, MPI_COMM_WORLD, &request_);
    }
    int received = 0;
    MPI_Test(&request_, &received, MPI_STATUS_IGNORE);  // a completed request becomes null
    if (!received) {
        return false;
    }
    message->rank = source_;
    message->traced = TracedBlock{};
    // Too short for a head, it still counts as received, so the caller gets its sender and the -1
    // rows.
    if (bytes_.size() < sizeof(TracedHead)) {
        message->traced.block.rows = -1;
        return true;
    }
    TracedHead head;
    std::memcpy(&head, bytes_.data(), sizeof head);
    message->threads = head.threads > 0 ? head.threads : 1;
    message->traced.block = RowBlock{head.firstRow, head.rows};
    message->traced.bgr.assign(bytes_.begin() + sizeof head, bytes_.end());
    return true;
}

void BlockSender::Send(int rank, RowBlock block) {
    Answer& answer = answers_.emplace_back();
    answer.block[0] = block.firstRow;
    answer.block[1] = block.rows;
    MPI_Isend(answer.block, 2, MPI_INT32_T, rank, TAG_BLOCK, MPI_COMM_WORLD, &answer.request);
}

void BlockSender::Poll() {
    for (auto a = answers_.begin(); a != answers_.end();) {
        int sent = 0;
        MPI_Test(&a->request, &sent, MPI_STATUS_IGNORE);
        // A finished send no longer needs its buffer, so the entry can go.
        a = sent ? answers_.erase(a) : std::next(a);
    }
}

void BlockSender::Flush() {
    for (Answer& answer : answers_) {
        MPI_Wait(&answer.request, MPI_STATUS_IGNORE);
    }
    answers_.clear();
}

bool LastMeeting::Held() {
    // Entered once only, since a second MPI_Ibarrier would begin another meeting. After completion
    // the request is null, for which MPI_Test reports true, so later calls go on returning true.
    if (!entered_) {
        MPI_Ibarrier(MPI_COMM_WORLD, &request_);
        entered_ = true;
    }
    int held = 0;
    MPI_Test(&request_, &held, MPI_STATUS_IGNORE);
    return held != 0;
}

BlockReceiver::~BlockReceiver() {
    if (request_ != MPI_REQUEST_NULL) {
        MPI_Cancel(&request_);
        MPI_Request_free(&request_);
    }
}

bool BlockReceiver::Poll(RowBlock* block) {
    if (request_ == MPI_REQUEST_NULL) {
        MPI_Irecv(answer_, 2, MPI_INT32_T, 0, TAG_BLOCK, MPI_COMM_WORLD, &request_);
    }
    int arrived = 0;
    MPI_Test(&request_, &arrived, MPI_STATUS_IGNORE);  // a completed request becomes null
    if (!arrived) {
        return false;
    }
    *block = RowBlock{answer_[0], answer_[1]};
    return true;
}
