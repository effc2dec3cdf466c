#include "win/render_file/file_render.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "core/engine/object_index.h"
#include "core/scene/object_order.h"
#include "core/scene/scene_clone.h"
#include "core/scene/scene_file.h"
#include "platform/dos/console.h"
#include "render/command_line.h"
#include "render/output_file.h"
#include "render/picture_outputs.h"
#include "render/picture_view.h"
#include "render/render.h"
#include "render/render_stop.h"
#include "render/scene_hash.h"
#include "win/tracer/record_arena.h"

namespace {

// Text written through a Console, kept in memory: what the render pipeline says about a file
// it cannot begin or write becomes the workbench's message.
class ConsoleText {
  public:
    ConsoleText() : file_(open_memstream(&text_, &size_)) {}
    ~ConsoleText() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(text_);
    }
    ConsoleText(const ConsoleText&) = delete;
    ConsoleText& operator=(const ConsoleText&) = delete;

    bool ok() const { return file_ != nullptr; }
    Console& console() { return console_; }
    std::string Text() {
        std::fflush(file_);
        return text_ != nullptr ? std::string(text_, size_) : std::string();
    }

  private:
    char* text_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
    Console console_{file_ != nullptr ? file_ : stderr, ConsoleCharset::Utf8};
};

// The hash of the scene file lumo reads as this scene: reading a file reverses its object
// lists (object_order.h), so that file holds them in the reverse of their order here. The lists
// are reversed for the writing and put back after it. False when the scene cannot be written (a
// tree no scene file holds, or no memory).
bool HashOfSceneFile(SCENE* scene, std::uint64_t* hash) {
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&bytes, &size);
    if (file == nullptr) return false;
    ReverseObjectLists(scene);
    const bool written = WriteScene(file, scene);
    ReverseObjectLists(scene);
    const bool closed = std::fclose(file) == 0;
    if (written && closed) *hash = HashBytes(reinterpret_cast<const std::uint8_t*>(bytes), size);
    std::free(bytes);
    return written && closed;
}

// The render's progress as the picture outputs hand the rows over: the last pixel of a row
// counts it. Drawing nothing, it also keeps the outputs from writing progress lines.
class RowCounter final : public PictureView {
  public:
    RowCounter(int width, int height, std::atomic<int>* rows)
        : width_(width), height_(height), rows_(rows) {}
    void Plot(int i, int j, VECTOR) override {
        if (i == width_ - 1) rows_->store(height_ - j);
    }
    void Refresh(VgaDisplay::When) override {}

  private:
    int width_, height_;
    std::atomic<int>* rows_;
};

// The stop the user asks for through Stop, seen by both render loops.
class FlagStop final : public RenderStop {
  public:
    explicit FlagStop(const std::atomic<bool>* stop) : stop_(stop) {}
    StopReason AfterPixel() override { return Now(); }
    StopReason Now() override {
        return stop_->load(std::memory_order_relaxed) ? StopReason::Key : StopReason::None;
    }

  private:
    const std::atomic<bool>* stop_;
};

int ThreadsFor(int asked) {
    if (asked > 0) return std::min(asked, MAX_THREADS);
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_THREADS)) : 1;
}

}  // namespace

// The copy of the scene, the open picture file and what was said about it.
class FileRender::Job {
  public:
    RecordArena arena;
    SCENE* scene = nullptr;
    ConsoleText text;
    StartedOutput output;
};

std::unique_ptr<FileRender> FileRender::Start(const SCENE& scene, const FileRenderOptions& options,
                                              std::string* message) {
    RunSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.samples = options.samples;
    settings.threads = options.threads;
    settings.sceneName = options.sceneName;
    settings.outputName = options.fileName;
    settings.writeFile = true;
    const std::string refusal = CheckSettings(settings);
    if (!refusal.empty()) {
        *message = refusal;
        return nullptr;
    }
    // Creating the picture would truncate the scene file it names, as lumo refuses to.
    std::error_code error;
    if (std::filesystem::equivalent(options.fileName, options.sceneName, error) && !error) {
        *message = "The output file '" + options.fileName + "' is the scene file.\n";
        return nullptr;
    }
    try {
        auto job = std::make_unique<Job>();
        job->scene = CloneScene(job->arena, &scene);
        if (job->scene == nullptr || !job->text.ok()) throw std::bad_alloc();
        std::uint64_t hash = 0;
        if (!HashOfSceneFile(job->scene, &hash)) {
            *message = "The scene cannot be written to a scene file, so no picture can name it.\n";
            return nullptr;
        }
        // The aspect the scene gives, as lumo takes it without -a.
        const PictureRecord record{options.sceneName, hash,         options.width,
                                   options.height,    scene.aspect, options.samples};
        job->output = StartOutputFile(job->text.console(), options.fileName, record, false);
        if (job->output.start != OutputStart::Trace) {
            *message = job->text.Text();
            return nullptr;
        }
        return std::unique_ptr<FileRender>(new FileRender(options, std::move(job)));
    } catch (const std::bad_alloc&) {
        *message = "Not enough memory to render the picture.\n";
    } catch (const std::system_error&) {
        *message = "The render could not be started.\n";
    }
    return nullptr;
}

FileRender::FileRender(FileRenderOptions options, std::unique_ptr<Job> job)
    : options_(std::move(options)), job_(std::move(job)), thread_([this] { Run(); }) {}

FileRender::~FileRender() {
    Stop();
    Wait();
}

void FileRender::Stop() { stop_.store(true, std::memory_order_relaxed); }

void FileRender::Wait() {
    if (thread_.joinable()) thread_.join();
}

std::string FileRender::message() const {
    return state_.load() == State::Failed ? job_->text.Text() : std::string();
}

void FileRender::Run() {
    const int width = options_.width, height = options_.height;
    SCENE* scene = job_->scene;
    PictureFile* file = job_->output.file.get();
    RowCounter counter(width, height, &rowsDone_);
    PictureOutputs outputs(job_->text.console(), width, height, &counter, file);
    RenderEnd end = RenderEnd::WriteFailed;
    bool failed = false;
    try {
        const int threads = ThreadsFor(options_.threads);
        const ObjectIndex index(scene->objects, ObjectIndex::Options{.threads = threads});
        const RenderJob renderJob{scene, width, height, scene->aspect, threads, options_.samples,
                                  0,     &index};
        FlagStop stop(&stop_);
        end = Render(renderJob, outputs, stop);
    } catch (const std::bad_alloc&) {
        job_->text.console().Print("Not enough memory for the picture '%s'.\n",
                                   options_.fileName.c_str());
        failed = true;
    }
    // The file ends with the rows handed over: complete, or stopped and continuable.
    const PictureStatus ended = file->End(outputs.rowsDone());
    rowsDone_.store(outputs.rowsDone());
    if (!failed && (end == RenderEnd::WriteFailed || ended != PictureStatus::Ok)) {
        job_->text.console().Print("Could not write '%s'.\n", options_.fileName.c_str());
        failed = true;
    }
    state_.store(failed                       ? State::Failed
                 : end == RenderEnd::Complete ? State::Complete
                                              : State::Stopped);
}
