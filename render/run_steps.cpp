#include "render/run_steps.h"

#include <filesystem>
#include <system_error>

#include "render/exit_status.h"
#include "platform/dos/stop_signal.h"

namespace {

// True when both names lead to one existing file.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

StartedOutput BeginPicture(Console& console, const RunSettings& settings, std::uint64_t sceneHash,
                           double aspect) {
    StartedOutput output;
    if (settings.writeFile && SameFile(settings.outputName, settings.sceneName)) {
        console.Print("The output file '%s' is the scene file.\n", settings.outputName.c_str());
        return output;
    }
    if (settings.writeFile) {
        const PictureRecord record{settings.sceneName, sceneHash, settings.width,
                                   settings.height,    aspect,    settings.samples};
        output = StartOutputFile(console, settings.outputName, record, settings.continueFile);
    } else {
        output.start = OutputStart::Trace;
    }
    // Caught only once the picture is open: opening a pipe or a device may wait (for a reader,
    // say), and a stop signal then ends the program where it is, as nothing is begun yet.
    if (output.start == OutputStart::Trace) {
        CatchStopSignals();
    }
    return output;
}

int PictureEndStatus(const StartedOutput& output) {
    return output.start == OutputStart::NothingToDo ? EXIT_STATUS_OK : EXIT_STATUS_FAILED;
}

void PrintElapsed(Console& console, std::time_t start, std::time_t finish) {
    // A clock set back during the run counts as no time rather than as years.
    const unsigned long elapsed = finish > start ? static_cast<unsigned long>(finish - start) : 0;
    const unsigned long hours = elapsed / 3600;
    const unsigned long minutes = (elapsed - 3600 * hours) / 60;
    const unsigned long seconds = elapsed - 3600 * hours - 60 * minutes;
    console.Print("\nTime: %02lu:%02lu:%02lu\n", hours, minutes, seconds);
}

void PrintStopped(Console& console, const RunSettings& settings, int rowsDone) {
    if (settings.writeFile) {
        console.Print("\nStopped: %d of %d lines finished in '%s' (-c continues it).\n", rowsDone,
                      settings.height, settings.outputName.c_str());
    } else {
        console.Print("\nStopped: %d of %d lines finished.\n", rowsDone, settings.height);
    }
}

int EndRun(int status, int stopSignal) {
    if (stopSignal != 0) {
        EndByStopSignal(stopSignal);
    }
    return status;
}
