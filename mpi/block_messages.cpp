#include "mpi/block_messages.h"

#include <cstring>
#include <vector>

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
    std::vector<std::uint8_t> message(sizeof head + rowBytes);
    std::memcpy(message.data(), &head, sizeof head);
    if (rowBytes > 0) {
        std::memcpy(message.data() + sizeof head, traced->bgr.data(), rowBytes);
    }
    MPI_Send(message.data(), static_cast<int>(message.size()), MPI_BYTE, 0, TAG_TRACED,
             MPI_COMM_WORLD);
}

bool ReceiveTraced(TracedMessage* message) {
    int waiting = 0;
    MPI_Status status;
    MPI_Iprobe(MPI_ANY_SOURCE, TAG_TRACED, MPI_COMM_WORLD, &waiting, &status);
    if (!waiting) {
        return false;
    }
    int size = 0;
    MPI_Get_count(&status, MPI_BYTE, &size);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
    MPI_Recv(bytes.data(), size, MPI_BYTE, status.MPI_SOURCE, TAG_TRACED, MPI_COMM_WORLD,
             MPI_STATUS_IGNORE);
    message->rank = status.MPI_SOURCE;
    message->traced = TracedBlock{};
    if (bytes.size() < sizeof(TracedHead)) {
        message->traced.block.rows = -1;
        return true;
    }
    TracedHead head;
    std::memcpy(&head, bytes.data(), sizeof head);
    message->threads = head.threads > 0 ? head.threads : 1;
    message->traced.block = RowBlock{head.firstRow, head.rows};
    message->traced.bgr.assign(bytes.begin() + sizeof head, bytes.end());
    return true;
}

void SendBlock(int rank, RowBlock block) {
    const std::int32_t answer[2] = {block.firstRow, block.rows};
    MPI_Send(answer, 2, MPI_INT32_T, rank, TAG_BLOCK, MPI_COMM_WORLD);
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
