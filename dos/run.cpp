#include "dos/run.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "core/engine/noise.h"
#include "core/picture/tga_writer.h"
#include "core/scene_text/text_form.h"
#include "dos/command_line.h"
#include "dos/exit_status.h"
#include "dos/picture_outputs.h"
#include "dos/preview.h"
#include "dos/record_allocator.h"
#include "dos/render_loop.h"
#include "dos/texts.h"
#include "platform/dos/console.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/qt/window_view.h"
#include "platform/dos/vga_display.h"

namespace {

int ThreadCount(const RunSettings& settings) {
    if (settings.threads > 0) {
        return settings.threads;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_THREADS)) : 1;
}

void PrintElapsed(Console& console, std::time_t start, std::time_t finish) {
    // A clock set back during the run counts as no time rather than as years.
    const unsigned long elapsed = finish > start ? static_cast<unsigned long>(finish - start) : 0;
    const unsigned long hours = elapsed / 3600;
    const unsigned long minutes = (elapsed - 3600 * hours) / 60;
    const unsigned long seconds = elapsed - 3600 * hours - 60 * minutes;
    console.Print("\nTime: %02lu:%02lu:%02lu\n", hours, minutes, seconds);
}

// Reads the scene file, in binary or text form; null (after saying why) when it cannot be
// opened or read completely.
SCENE* ReadSceneFile(Console& console, LumoAllocator& allocator, const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        console.Print("Could not open '%s'.\n", name.c_str());
        return nullptr;
    }
    console.Print("Reading '%s'.\n", name.c_str());
    std::string message;
    auto* scene =
        static_cast<SCENE*>(ReadFileOfKind(allocator, file, name, SceneFileKind::Scene, &message));
    std::fclose(file);
    if (scene == nullptr) {
        console.Print("%s\n", message.c_str());
        return nullptr;
    }
    console.Print("OK.\n");
    return scene;
}

// True when both names lead to one existing file.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// Traces the picture into the outputs the settings ask for and ends the run.
int RenderAndEnd(Console& console, const RunSettings& settings, SCENE* scene, std::time_t start) {
    TgaWriter file;
    if (settings.writeFile && SameFile(settings.outputName, settings.sceneName)) {
        // Creating the picture would truncate the scene file it was asked to show.
        console.Print("The output file '%s' is the scene file.\n", settings.outputName.c_str());
        return EXIT_STATUS_FAILED;
    }
    if (settings.writeFile) {
        const TgaStatus created =
            file.Create(settings.outputName, static_cast<std::uint16_t>(settings.width),
                        static_cast<std::uint16_t>(settings.height));
        if (created == TgaStatus::CannotCreate) {
            console.Print("Could not create '%s'.\n", settings.outputName.c_str());
            return EXIT_STATUS_FAILED;
        }
        if (created != TgaStatus::Ok) {
            console.Print("Could not write '%s'.\n", settings.outputName.c_str());
            return EXIT_STATUS_FAILED;
        }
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
                           settings.display ? &preview : nullptr,
                           settings.writeFile ? &file : nullptr);
    const RenderJob job{scene, settings.width, settings.height,
                        settings.aspect != 0.0 ? settings.aspect : scene->aspect,
                        ThreadCount(settings)};
    const RenderEnd end = Render(job, outputs, keyboard);

    // The end of the run: the file is closed with the rows traced so far, the preview waits
    // for a key (the one that ended the tracing, if any) and gives the text screen back.
    const std::time_t finish = std::time(nullptr);
    const bool written = !settings.writeFile || file.Close() == TgaStatus::Ok;
    if (settings.display) {
        preview.Refresh(VgaDisplay::When::Now);
        if (end != RenderEnd::WriteFailed && written) {
            // Returns at once when no key can ever come (no terminal, no window).
            keyboard.ReadKey();
        }
        keyboard.AttachWindow(nullptr);
        preview.End();
    }
    keyboard.End();
    if (end == RenderEnd::WriteFailed || !written) {
        console.Print("\nCould not write '%s'.\n", settings.outputName.c_str());
        return EXIT_STATUS_FAILED;
    }
    PrintElapsed(console, start, finish);
    return EXIT_STATUS_OK;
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

    // The scene is never released: it lives until the program ends.
    LumoAllocator allocator(console);
    SCENE* scene = ReadSceneFile(console, allocator, settings.sceneName);
    if (scene == nullptr) {
        return EXIT_STATUS_FAILED;
    }
    console.Print("%d x %d -> %s\n", settings.width, settings.height, settings.outputName.c_str());
    return RenderAndEnd(console, settings, scene, start);
}
