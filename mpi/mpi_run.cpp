#include "mpi/mpi_run.h"

#include <mpi.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <new>
#include <string>
#include <thread>

#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "core/scene/memory_exhaustion.h"
#include "render/command_line.h"
#include "render/exit_status.h"
#include "render/output_file.h"
#include "render/picture_outputs.h"
#include "render/record_allocator.h"
#include "render/render_stop.h"
#include "render/run_steps.h"
#include "render/scene_input.h"
#include "render/texts.h"
#include "mpi/console_relay.h"
#include "mpi/coordinator.h"
#include "mpi/mpi_texts.h"
#include "mpi/rank_job.h"
#include "mpi/scene_stream.h"
#include "mpi/stop_guard.h"
#include "mpi/tracing_rank.h"
#include "platform/dos/console.h"
#include "platform/dos/stop_signal.h"

namespace {

// The threads of this rank: as -j asks, or one for each core the rank may run on (mpirun may
// have bound it to some of the machine's cores).
int RankThreads(int asked) {
    if (asked > 0) {
        return asked;
    }
    cpu_set_t cores;
    int count = 0;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
        count = CPU_COUNT(&cores);
    }
    if (count <= 0) {
        count = static_cast<int>(std::thread::hardware_concurrency());
    }
    return std::clamp(count, 1, MAX_THREADS);
}

// Before the scene: every rank ends with the status (rank 0 has said why).
int EndEveryRankBeforeTheScene(int status) {
    SceneStart start;
    start.status = status;
    BroadcastSceneStart(&start);
    return status;
}

// Once every rank has read the scene, before any tracing: every rank ends with the status.
int EndEveryRank(int status) {
    RankJob job;
    job.status = status;
    BroadcastJob(&job);
    return status;
}

// How long rank 0's last lines may take to reach mpirun before the job ends without them
// (mpirun may have stopped reading them).
constexpr std::chrono::milliseconds LAST_LINES{500};

// Ends this rank and with it the job, when other ranks may still be tracing: by the stop
// signal that arrived, or else with the failure status. relay: rank 0's console, if this is
// rank 0.
[[noreturn]] void EndTheJob(int stopSignal, ConsoleRelay* relay = nullptr) {
    if (relay != nullptr) {
        relay->Drain(LAST_LINES);
    }
    if (stopSignal != 0) {
        EndByStopSignal(stopSignal);  // mpirun then ends the other ranks
    }
    MPI_Abort(MPI_COMM_WORLD, EXIT_STATUS_FAILED);
    std::_Exit(EXIT_STATUS_FAILED);
}

// mpirun ends a job by sending every rank SIGTERM and, as soon as one of them has ended, SIGKILL
// to the others. A rank other than 0 that ended at once would leave rank 0 no moment to finish
// the picture, so it ends by the signal only after this long, stopped, unless mpirun's SIGKILL
// (once rank 0 has ended, or its own time is up) ends it first.
constexpr std::chrono::seconds STOP_GRACE{5};

[[noreturn]] void EndAfterGrace(int stopSignal) {
    // The stop signals are released: a second one ends the rank at once.
    std::this_thread::sleep_for(STOP_GRACE);
    EndByStopSignal(stopSignal);
}

const char* CoordinationFault(CoordinationEnd end) {
    switch (end) {
        case CoordinationEnd::Faulty:
            return "\nA rank sent rows it was not given: the run ends.\n";
        case CoordinationEnd::NoThreads:
            return "\nNo thread could be started to trace on.\n";
        default:
            return nullptr;
    }
}

// Rank 0 once the scene is read: the picture begun, the job sent to every rank, the rows
// handed out, traced and written, and the end of the run.
int TraceOnEveryRank(Console& console, ConsoleRelay& relay, const RunSettings& settings,
                     SCENE* scene, std::uint64_t sceneHash, RankJob& job, int ranks,
                     std::time_t start) {
    console.Print("%d x %d -> %s\n", settings.width, settings.height, settings.outputName.c_str());
    const double aspect = settings.aspect != 0.0 ? settings.aspect : scene->aspect;
    const StartedOutput output = BeginPicture(console, settings, sceneHash, aspect);
    if (output.start != OutputStart::Trace) {
        return EndRun(EndEveryRank(PictureEndStatus(output)), ReleaseStopSignals());
    }
    job.trace = true;
    job.width = settings.width;
    job.height = settings.height;
    job.aspect = aspect;
    job.samples = settings.samples;
    job.threads = settings.threads;
    job.firstRow = output.finishedLines;
    BroadcastJob(&job);

    PictureOutputs outputs(console, settings.width, settings.height, nullptr, output.file.get());
    outputs.ShowFinished(output.finishedLines);
    // One index for the picture, built by the rank and shared by its threads.
    const int threads = RankThreads(settings.threads);
    const ObjectIndex index(scene->objects, ObjectIndex::Options{.threads = threads});
    const RenderJob render{scene,   settings.width,   settings.height,      aspect,
                           threads, settings.samples, output.finishedLines, &index};
    relay.Start();
    // Should a lost rank hold this thread inside MPI, the guard ends the picture on a stop
    // signal: as below, with the rows written so far and their record.
    StopGuard guard([&] {
        const PictureStatus ended =
            output.file != nullptr ? output.file->End(outputs.rowsDone()) : PictureStatus::Ok;
        if (ended != PictureStatus::Ok) {
            console.Print("\nCould not write '%s'.\n", settings.outputName.c_str());
        } else {
            PrintStopped(console, settings, outputs.rowsDone());
        }
        relay.Drain(LAST_LINES);
    });
    SignalStop stop;
    const CoordinationEnd end = Coordinate(render, ranks, outputs, stop, guard.rows());
    guard.TakeEnd();

    // The end of the run, as lumo's: the file is ended with the rows written so far.
    const std::time_t finish = std::time(nullptr);
    const PictureStatus ended =
        output.file != nullptr ? output.file->End(outputs.rowsDone()) : PictureStatus::Ok;
    const int stopSignal = ReleaseStopSignals();
    if (end == CoordinationEnd::WriteFailed || ended != PictureStatus::Ok) {
        console.Print("\nCould not write '%s'.\n", settings.outputName.c_str());
        EndTheJob(stopSignal, &relay);
    }
    if (const char* fault = CoordinationFault(end)) {
        console.Print("%s", fault);
        EndTheJob(stopSignal, &relay);
    }
    if (outputs.rowsDone() < settings.height) {
        PrintStopped(console, settings, outputs.rowsDone());
    }
    if (stopSignal != 0) {
        EndTheJob(stopSignal, &relay);  // a run a signal ends has no time line
    }
    PrintElapsed(console, start, finish);
    return EXIT_STATUS_OK;
}

void PrintUsage(Console& console) {
    for (const char* const* text = MPI_USAGE_LINES; *text != nullptr; ++text) {
        console.Print("%s", *text);
    }
}

void PrintHelpOrVersion(Console& console, const std::string& option) {
    if (option == "--help") {
        PrintUsage(console);
    } else {
        console.Print("lumo-mpi %s\n", LUMO_VERSION);
    }
}

// Rank 0: lumo's run, the rows traced by every rank.
int LeadRun(int argc, char** argv, int ranks, std::time_t start) {
    ConsoleRelay relay;
    Console console(relay.stream());
    // The command-line conventions, as the first argument: the usage alone, or the version.
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "--version") {
        PrintHelpOrVersion(console, first);
        return EndEveryRankBeforeTheScene(EXIT_STATUS_OK);
    }
    console.Print("%s", BANNER);
    const CommandLine line = ProcessCommandLine(argc, argv);
    // -d has no screen to show on: it is no option of lumo-mpi.
    if (line.action == CommandLineAction::Usage || line.settings.display) {
        PrintUsage(console);
        return EndEveryRankBeforeTheScene(EXIT_STATUS_OK);
    }
    const RunSettings& settings = line.settings;
    const std::string refusal = CheckSettings(settings);
    if (!refusal.empty()) {
        console.Print("%s", refusal.c_str());
        return EndEveryRankBeforeTheScene(EXIT_STATUS_FAILED);
    }

    // The scene lives until the picture is done. Once the file is open, every rank reads the
    // scene from the pieces rank 0 broadcasts as it reads them.
    LumoAllocator allocator(console);
    RankJob job;
    std::uint64_t sceneHash = 0;
    bool shared = false;
    SCENE* scene = ReadSceneFile(
        console, allocator, settings.sceneName, &sceneHash,
        [&](std::FILE* file) {
            SceneStart start{true, 0, settings.sceneName};
            BroadcastSceneStart(&start);
            shared = true;
            return OpenSharingStream(file);
        },
        OpenFailureText::WithReason);
    if (scene == nullptr) {
        return shared ? EndEveryRank(EXIT_STATUS_FAILED)
                      : EndEveryRankBeforeTheScene(EXIT_STATUS_FAILED);
    }
    // As lumo: the scene's records go with the allocator, all at once.
    return TraceOnEveryRank(console, relay, settings, scene, sceneHash, job, ranks, start);
}

// Any other rank: the scene from the pieces of the file rank 0 broadcasts as it reads them, then
// blocks of rows as rank 0 hands them out.
int FollowRun(int rank) {
    SceneStart start;
    BroadcastSceneStart(&start);
    if (!start.follows) {
        return start.status;
    }
    HeapAllocator allocator;
    std::string message;
    std::FILE* stream = OpenSharedStream(rank);
    SCENE* scene = ReadSceneStream(allocator, stream, start.name, &message);
    std::fclose(stream);
    RankJob job;
    BroadcastJob(&job);
    if (!job.trace) {
        ReleaseScene(allocator, scene);
        return job.status;
    }
    if (scene == nullptr) {
        std::fprintf(stderr, "lumo-mpi, rank %d: %s\n", rank, message.c_str());
        EndTheJob(0);
    }
    const int threads = RankThreads(job.threads);
    const ObjectIndex index(scene->objects, ObjectIndex::Options{.threads = threads});
    const RenderJob render{scene,   job.width,   job.height, job.aspect,
                           threads, job.samples, 0,          &index};
    CatchStopSignals();
    SignalStop stop;
    const TracingEnd end = TraceForCoordinator(render, stop);
    const int stopSignal = ReleaseStopSignals();
    if (end == TracingEnd::Signalled) {
        EndAfterGrace(stopSignal);
    }
    if (end == TracingEnd::NoThreads) {
        std::fprintf(stderr, "lumo-mpi, rank %d: no thread could be started to trace on.\n", rank);
        EndTheJob(stopSignal);
    }
    ReleaseScene(allocator, scene);
    return EndRun(EXIT_STATUS_OK, stopSignal);
}

}  // namespace

int RunLumoMpi(int argc, char** argv) {
    const std::time_t start = std::time(nullptr);
    // Only each rank's own thread calls MPI; its tracing threads never do.
    int provided = 0;
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    int rank = 0;
    int ranks = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);
    FillLattice();
    int status = EXIT_STATUS_OK;
    try {
        status = rank == 0 ? LeadRun(argc, argv, ranks, start) : FollowRun(rank);
    } catch (const std::bad_alloc&) {
        // Memory ran out on this rank's own thread: it says so as lumo does and ends the job,
        // as the other ranks may be waiting for it.
        std::fputs(OutOfMemoryMessage(FailedAllocationSize()).text, stdout);
        std::fflush(stdout);
        MPI_Abort(MPI_COMM_WORLD, OUT_OF_MEMORY_STATUS);
        std::_Exit(OUT_OF_MEMORY_STATUS);
    }
    MPI_Finalize();
    return status;
}
