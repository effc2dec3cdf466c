#pragma once

// What the tests of lumo-mpi share: running it under mpirun on this machine, and finding the
// processes of the job's ranks.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/run_program.h"

namespace lumo_test {

// mpirun with lumo-mpi of this build on the given number of ranks, all on this machine (more
// ranks than cores are allowed) and speaking through shared memory, with the arguments. A job
// that has not ended after a few minutes is ended, and the run fails instead of hanging.
Finished RunLumoMpi(int ranks, const std::vector<std::string>& args);
// The same, watched as RunOptions::watch says (the process id is mpirun's, or what runs it).
Finished RunLumoMpiWatched(int ranks, const std::vector<std::string>& args,
                           const std::function<bool(const std::string& out, pid_t child)>& watch);
// The same with every rank run through a shell that reports on standard error, after the
// rank's lumo-mpi has ended, "rank R: S" with its exit status S, and then ends with 0: mpirun
// would end the other ranks as soon as one ends with another status.
Finished RunLumoMpiReportingRanks(int ranks, const std::vector<std::string>& args);

// The process of the job's rank (a process below ancestor, with the rank in its environment);
// 0 when there is none.
pid_t RankProcess(pid_t ancestor, int rank);

}  // namespace lumo_test
