#include "mpi/rank_job.h"

#include <mpi.h>

#include <algorithm>

namespace {

// The fixed part, sent as bytes: every rank runs this same program on the same kind of machine.
struct JobHead {
    std::int32_t trace;
    std::int32_t status;
    std::int32_t width;
    std::int32_t height;
    std::int32_t samples;
    std::int32_t threads;
    std::int32_t firstRow;
    double aspect;
    std::uint64_t nameBytes;
    std::uint64_t sceneBytes;
};

// MPI counts are ints: large buffers go in pieces of at most this many bytes.
constexpr std::size_t PIECE = 1u << 30;

void BroadcastBytes(void* data, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    for (std::size_t done = 0; done < size;) {
        const std::size_t piece = std::min(PIECE, size - done);
        MPI_Bcast(bytes + done, static_cast<int>(piece), MPI_BYTE, 0, MPI_COMM_WORLD);
        done += piece;
    }
}

}  // namespace

void BroadcastJob(RankJob* job) {
    int rank = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    JobHead head{
        job->trace,   job->status,   job->width,  job->height,           job->samples,
        job->threads, job->firstRow, job->aspect, job->sceneName.size(), job->sceneBytes.size()};
    BroadcastBytes(&head, sizeof head);
    if (rank != 0) {
        job->trace = head.trace != 0;
        job->status = head.status;
        job->width = head.width;
        job->height = head.height;
        job->samples = head.samples;
        job->threads = head.threads;
        job->firstRow = head.firstRow;
        job->aspect = head.aspect;
        job->sceneName.resize(head.nameBytes);
        job->sceneBytes.resize(head.sceneBytes);
    }
    if (head.trace != 0) {
        BroadcastBytes(job->sceneName.data(), job->sceneName.size());
        BroadcastBytes(job->sceneBytes.data(), job->sceneBytes.size());
    }
}
