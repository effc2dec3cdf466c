#include "dos/run.h"

#include <algorithm>
#include <ctime>
#include <thread>

#include "core/engine/noise.h"
#include "core/scene/record_list.h"
#include "dos/key_stop.h"
#include "dos/preview.h"
#include "dos/usage.h"
#include "platform/dos/console.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/qt/window_view.h"
#include "platform/dos/stop_signal.h"
#include "platform/dos/vga_display.h"
#include "render/command_line.h"
#include "render/exit_status.h"
#include "render/output_file.h"
#include "render/picture_outputs.h"
#include "render/record_allocator.h"
#include "render/render.h"
#include "render/run_steps.h"
#include "render/scene_input.h"
#include "render/texts.h"

namespace {

int ThreadCount(const RunSettings& settings) {
    if (settings.threads > 0) {
        return settings.threads;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_THREADS)) : 1;
}

// Traces the picture into the outputs the settings ask for and ends the run.
int RenderAndEnd(Console& console, const RunSettings& settings, SCENE* scene,
                 std::uint64_t sceneHash, std::time_t start) {
    const double aspect = settings.aspect != 0.0 ? settings.aspect : scene->aspect;
    const StartedOutput output = BeginPicture(console, settings, sceneHash, aspect);
    if (output.start != OutputStart::Trace) {
        return EndRun(PictureEndStatus(output), ReleaseStopSignals());
    }
    Keyboard keyboard;
    keyboard.Begin();
    VgaDisplay display(PreviewPlace::Automatic, [] { return OpenWindowView(WindowSystem::Real); });
    Preview preview(display);
    if (settings.display) {
        preview.SetUp(settings.width, settings.height);
        keyboard.AttachWindow(preview.keyWindow());
    }

    PictureOutputs outputs(console, settings.width, settings.height,
                           settings.display ? &preview : nullptr, output.file.get());
    outputs.ShowFinished(output.finishedLines);
    // One index for the picture, built and shared by every thread.
    const int threads = ThreadCount(settings);
    const ObjectIndex index(scene->objects, ObjectIndex::Options{.threads = threads});
    const RenderJob job{scene,   settings.width,   settings.height,      aspect,
                        threads, settings.samples, output.finishedLines, &index};
    KeyStop stop(keyboard);
    const RenderEnd end = Render(job, outputs, stop);

    // The end of the run: the file is ended with the rows traced so far (a stopped picture at
    // full size), the preview waits for a key (the one that ended the tracing, if any; none
    // after a signal) and gives the text screen back.
    const std::time_t finish = std::time(nullptr);
    const PictureStatus ended =
        output.file != nullptr ? output.file->End(outputs.rowsDone()) : PictureStatus::Ok;
    const bool written = end != RenderEnd::WriteFailed && ended == PictureStatus::Ok;
    // The picture is finished: from here on a stop signal ends the program at once again, also
    // while the preview waits for its key.
    const int stopSignal = ReleaseStopSignals();
    if (settings.display) {
        preview.Refresh(VgaDisplay::When::Now);
        if (written && stopSignal == 0) {
            // Returns at once when no key can ever come (no terminal, no window).
            keyboard.ReadKey();
        }
        keyboard.AttachWindow(nullptr);
        preview.End();
    }
    keyboard.End();
    if (!written) {
        console.Print("\nCould not write '%s'.\n", settings.outputName.c_str());
        return EndRun(EXIT_STATUS_FAILED, stopSignal);
    }
    if (outputs.rowsDone() < settings.height) {
        PrintStopped(console, settings, outputs.rowsDone());
    }
    if (stopSignal == 0) {
        PrintElapsed(console, start, finish);  // a run a signal ends has no time line
    }
    return EndRun(EXIT_STATUS_OK, stopSignal);
}

}  // namespace

int RunLumo(int argc, const char* const* argv) {
    const std::time_t start = std::time(nullptr);
    FillLattice();
    Console console;
    console.Print("%s", BANNER);

    const CommandLine line = ProcessCommandLine(argc, argv);
    if (line.action == CommandLineAction::Usage) {
        for (const char* const* text = USAGE_LINES; *text != nullptr; ++text) {
            console.Print("%s", *text);
        }
        return EXIT_STATUS_OK;
    }
    const RunSettings& settings = line.settings;
    const std::string refusal = CheckSettings(settings);
    if (!refusal.empty()) {
        console.Print("%s", refusal.c_str());
        return EXIT_STATUS_FAILED;
    }

    // The scene lives until the picture is done.
    LumoAllocator allocator(console);
    std::uint64_t sceneHash = 0;
    SCENE* scene = ReadSceneFile(console, allocator, settings.sceneName, &sceneHash);
    if (scene == nullptr) {
        return EXIT_STATUS_FAILED;
    }
    console.Print("%d x %d -> %s\n", settings.width, settings.height, settings.outputName.c_str());
    // The scene's records go with the allocator, all at once: releasing them one by one would
    // walk every record of the scene for nothing.
    return RenderAndEnd(console, settings, scene, sceneHash, start);
}
