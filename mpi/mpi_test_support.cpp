#include "mpi/mpi_test_support.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "testing/paths.h"

namespace lumo_test {

namespace {

// mpirun ends a job that takes longer; coreutils' timeout ends mpirun itself a little later,
// should it hang on its own.
constexpr int JOB_SECONDS = 240;
constexpr int MPIRUN_SECONDS = JOB_SECONDS + 30;

std::vector<std::string> MpirunCommand(int ranks, const std::vector<std::string>& program) {
    std::vector<std::string> argv = {
        "timeout", "--kill-after=10", std::to_string(MPIRUN_SECONDS), LUMO_MPIEXEC,
        "--oversubscribe", "--timeout", std::to_string(JOB_SECONDS),
        // Shared memory between the ranks, copied through its segment (containers often
        // forbid reading another process's memory directly); the runtime on the loopback.
        "--mca", "btl", "self,vader", "--mca", "btl_vader_single_copy_mechanism", "none", "--mca",
        "oob_tcp_if_include", "lo", "-n", std::to_string(ranks)};
    argv.insert(argv.end(), program.begin(), program.end());
    return argv;
}

std::vector<std::string> LumoMpiCommand(const std::vector<std::string>& args) {
    std::vector<std::string> program = {BinaryPath("mpi/lumo-mpi")};
    program.insert(program.end(), args.begin(), args.end());
    return program;
}

RunOptions MpirunOptions() {
    RunOptions options;
    if (geteuid() == 0) {
        // Open MPI refuses to run as root unless told twice.
        options.environment = {"OMPI_ALLOW_RUN_AS_ROOT=1", "OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1"};
    }
    if (const char* asan = std::getenv("ASAN_OPTIONS")) {
        // In the sanitizer build the ranks run without the leak checker, everything else of
        // the sanitizers on: Open MPI gives back little of what it takes and unloads its
        // components before the exit, so the checker cannot tell its leaks from ours. The
        // pieces of lumo-mpi are checked for leaks in this test binary's own process.
        options.environment.push_back(std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0");
    }
    return options;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parent of the process, 0 when it cannot be told.
pid_t ParentOf(pid_t pid) {
    const std::string stat = FileText("/proc/" + std::to_string(pid) + "/stat");
    // "pid (name) state ppid ...": the name may hold anything, so look after its last ")".
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    long parent = 0;
    rest >> state >> parent;
    return static_cast<pid_t>(parent);
}

bool Below(pid_t pid, pid_t ancestor) {
    for (int depth = 0; pid > 1 && depth < 64; ++depth) {
        pid = ParentOf(pid);
        if (pid == ancestor) {
            return true;
        }
    }
    return false;
}

// A process below ancestor whose program name ends in program, with the variable in its
// environment; 0 when there is none.
pid_t ProcessBelow(pid_t ancestor, const std::string& program, const std::string& variable) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return 0;
    }
    pid_t found = 0;
    while (found == 0) {
        const dirent* entry = readdir(proc);
        if (entry == nullptr) {
            break;
        }
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0 || !Below(pid, ancestor)) {
            continue;
        }
        const std::string command = FileText("/proc/" + std::to_string(pid) + "/cmdline");
        if (!command.substr(0, command.find('\0')).ends_with(program)) {
            continue;
        }
        std::istringstream environment(FileText("/proc/" + std::to_string(pid) + "/environ"));
        bool has = false;
        for (std::string entry; !has && std::getline(environment, entry, '\0');) {
            has = entry == variable;
        }
        if (has) {
            found = pid;
        }
    }
    closedir(proc);
    return found;
}

}  // namespace

Finished RunLumoMpi(int ranks, const std::vector<std::string>& args) {
    return RunProgram(MpirunCommand(ranks, LumoMpiCommand(args)), MpirunOptions());
}

Finished RunLumoMpiWatched(int ranks, const std::vector<std::string>& args,
                           const std::function<bool(const std::string& out, pid_t child)>& watch) {
    RunOptions options = MpirunOptions();
    options.watch = watch;
    return RunProgram(MpirunCommand(ranks, LumoMpiCommand(args)), options);
}

Finished RunLumoMpiReportingRanks(int ranks, const std::vector<std::string>& args) {
    std::vector<std::string> shell = {"/bin/sh", "-c",
                                      "\"$@\"; echo \"rank $OMPI_COMM_WORLD_RANK: $?\" >&2", "sh"};
    const std::vector<std::string> program = LumoMpiCommand(args);
    shell.insert(shell.end(), program.begin(), program.end());
    return RunProgram(MpirunCommand(ranks, shell), MpirunOptions());
}

pid_t RankProcess(pid_t ancestor, int rank) {
    return ProcessBelow(ancestor, "/lumo-mpi", "OMPI_COMM_WORLD_RANK=" + std::to_string(rank));
}

}  // namespace lumo_test
