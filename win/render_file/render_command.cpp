#include "win/render_file/render_command.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "win/dialogs/dialog_states.h"
#include "win/error_box.h"
#include "win/project_state.h"
#include "win/render_file/file_render.h"
#include "win/resources/lumodlg.h"
#include "win/workbench.h"

namespace {

constexpr UINT PROGRESS_TIMER = 1;
constexpr UINT PROGRESS_INTERVAL_MS = 100;

// What dialog 1100 works on: the scene as opened (its own aspect back), the options it shows and
// takes, and the render it starts on OK.
struct RenderRequest {
    const SCENE* scene;
    FileRenderOptions options;
    std::unique_ptr<FileRender> render;
};

// The progress of one render, kept by its dialog 1200 until the dialog is destroyed (which stops
// the render, so closing the project leaves a stopped picture).
struct Progress {
    std::shared_ptr<FileRender> render;
    std::chrono::steady_clock::time_point started;
};

DialogStates<RenderRequest*>& Requests() {
    static DialogStates<RenderRequest*> requests;
    return requests;
}
DialogStates<Progress>& Progresses() {
    static DialogStates<Progress> progresses;
    return progresses;
}

void SetNumber(HWND dialog, int id, int value) {
    SetDlgItemText(dialog, id, std::to_string(value).c_str());
}

// A whole number typed into a field (spaces around it allowed); false for anything else.
bool ReadWhole(HWND dialog, int id, int* value) {
    char text[32] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    while (end && *end == ' ') ++end;
    if (end == text || !end || *end != '\0' || number < -1000000000L || number > 1000000000L) {
        return false;
    }
    *value = static_cast<int>(number);
    return true;
}

// OK: the fields into the options and the render started; false (the dialog stays open) with an
// error box when a field is no whole number or the render cannot start.
bool StartFromFields(HWND dialog, RenderRequest& request) {
    FileRenderOptions options = request.options;
    const struct {
        int id;
        int* value;
        const char* what;
    } fields[] = {{IDC_RENDER_WIDTH, &options.width, "The width"},
                  {IDC_RENDER_HEIGHT, &options.height, "The height"},
                  {IDC_RENDER_SAMPLES, &options.samples, "The antialiasing"}};
    for (const auto& field : fields) {
        if (!ReadWhole(dialog, field.id, field.value)) {
            ShowErrorBox((std::string(field.what) + " must be a whole number.").c_str(),
                         MB_TASKMODAL);
            return false;
        }
    }
    char file[256] = {};
    GetDlgItemText(dialog, IDC_RENDER_FILE, file, sizeof file);
    options.fileName = file;
    std::string message;
    request.render = FileRender::Start(*request.scene, options, &message);
    if (!request.render) {
        while (!message.empty() && message.back() == '\n') message.pop_back();
        ShowErrorBox(message.c_str(), MB_TASKMODAL);
        return false;
    }
    return true;
}

std::string TimeLeft(const Progress& progress, int done, int total) {
    if (done <= 0) return "Time left: -";
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - progress.started).count();
    const long left = std::lround(elapsed * (total - done) / done);
    char text[48];
    std::snprintf(text, sizeof text, "Time left: %ld:%02ld", left / 60, left % 60);
    return text;
}

void ShowProgress(HWND dialog, const Progress& progress) {
    const FileRender& render = *progress.render;
    const int done = render.RowsDone(), total = render.options().height;
    char lines[48];
    std::snprintf(lines, sizeof lines, "Line %d of %d", done, total);
    SetDlgItemText(dialog, IDC_PROGRESS_LINES, lines);
    SetDlgItemText(dialog, IDC_PROGRESS_LEFT, TimeLeft(progress, done, total).c_str());
}

// The timer's poll: the progress while the render runs; at its end the dialog closes, after an
// error box when the render failed.
void Poll(HWND dialog, Progress& progress) {
    ShowProgress(dialog, progress);
    const FileRender::State state = progress.render->state();
    if (state == FileRender::State::Running) return;
    KillTimer(dialog, PROGRESS_TIMER);
    progress.render->Wait();
    if (state == FileRender::State::Failed) {
        std::string message = progress.render->message();
        while (!message.empty() && message.back() == '\n') message.pop_back();
        ShowErrorBox(message.c_str(), MB_TASKMODAL);
    }
    DestroyWindow(dialog);
}

// The picture's default name: the scene file's, ending in .png.
std::string DefaultPictureName(const std::string& sceneFile) {
    return std::filesystem::path(sceneFile).replace_extension(".png").string();
}

}  // namespace

BOOL RENDERFILEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* request = reinterpret_cast<RenderRequest*>(lParam);
        Requests().Attach(dialog, request);
        SetNumber(dialog, IDC_RENDER_WIDTH, request->options.width);
        SetNumber(dialog, IDC_RENDER_HEIGHT, request->options.height);
        SetNumber(dialog, IDC_RENDER_SAMPLES, request->options.samples);
        SetDlgItemText(dialog, IDC_RENDER_FILE, request->options.fileName.c_str());
        return TRUE;
    }
    RenderRequest** request = Requests().ForMessage(dialog, message);
    if (!request || message != WM_COMMAND) return FALSE;
    if (wParam == IDC_RENDER_CANCEL) EndDialog(dialog, 0);
    if (wParam == IDC_RENDER_OK && StartFromFields(dialog, **request)) EndDialog(dialog, 1);
    return TRUE;
}

BOOL RENDERPROGRESSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* render = reinterpret_cast<std::shared_ptr<FileRender>*>(lParam);
        Progress* progress =
            Progresses().Attach(dialog, Progress{*render, std::chrono::steady_clock::now()});
        ShowProgress(dialog, *progress);
        SetTimer(dialog, PROGRESS_TIMER, PROGRESS_INTERVAL_MS, nullptr);
        return TRUE;
    }
    Progress* progress = Progresses().ForMessage(dialog, message);
    if (!progress) return FALSE;
    switch (message) {
        case WM_TIMER:
            if (wParam == PROGRESS_TIMER) Poll(dialog, *progress);
            return TRUE;
        case WM_COMMAND:
            // The render ends after the rows it has handed over; the next poll closes.
            if (wParam == IDC_PROGRESS_STOP) progress->render->Stop();
            return TRUE;
        case WM_CLOSE:
            // The window manager's close box is "&Stop": the window closes with the render's
            // end, so a stopped render is never left without its window.
            progress->render->Stop();
            return TRUE;
        default:
            return FALSE;
    }
}

void RenderToFileCommand(HWND project) {
    PROJECTSTATE* state = ProjectStateOf(project);
    if (!state || !state->scene) return;
    if (state->openedFile[0] == '\0' || state->revision != state->openedRevision) {
        ShowErrorBox(RENDER_NEEDS_OPENED_SCENE, MB_TASKMODAL);
        return;
    }
    // The project puts its own aspect on an opened scene; lumo takes the file's.
    SCENE asOpened = *state->scene;
    asOpened.aspect = state->openedAspect;
    RenderRequest request{&asOpened, {}, nullptr};
    request.options.sceneName = state->openedFile;
    request.options.fileName = DefaultPictureName(state->openedFile);
    if (DialogBoxParam(Workbench().hInst, MAKEINTRESOURCE(DLG_RENDER), project, RENDERFILEPROC,
                       reinterpret_cast<LPARAM>(&request)) != 1 ||
        !request.render) {
        return;
    }
    std::shared_ptr<FileRender> render = std::move(request.render);
    HWND progress =
        CreateDialogParam(Workbench().hInst, MAKEINTRESOURCE(DLG_RENDER_PROGRESS), project,
                          RENDERPROGRESSPROC, reinterpret_cast<LPARAM>(&render));
    if (!progress) {
        ShowErrorBox("Could not open the render's progress window.", MB_TASKMODAL);
        return;  // the render stops with its last owner here
    }
    ShowWindow(progress, SW_SHOWNORMAL);
}
