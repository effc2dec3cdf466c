#include "mpi/rank_job.h"

#include <mpi.h>

#include <cstdint>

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
};

}  // namespace

void BroadcastJob(RankJob* job) {
    int rank = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    JobHead head{job->trace,   job->status,  job->width,    job->height,
                 job->samples, job->threads, job->firstRow, job->aspect};
    MPI_Bcast(&head, sizeof head, MPI_BYTE, 0, MPI_COMM_WORLD);
    if (rank != 0) {
        job->trace = head.trace != 0;
        job->status = head.status;
        job->width = head.width;
        job->height = head.height;
        job->samples = head.samples;
        job->threads = head.threads;
        job->firstRow = head.firstRow;
        job->aspect = head.aspect;
    }
}
