#pragma once

// Rendering a scene to a picture file in the background, as the workbench's "Render to file"
// does: the picture lumo writes for the same scene file, size and samples, byte for byte, traced
// on every core by the render pipeline lumo itself uses, with the rows done to be read at any
// time and a stop that leaves a picture `lumo -c` continues.
//
// The scene is copied when the render starts, so the project may change meanwhile. The picture's
// record holds the hash of the scene file lumo reads as this very scene (the file it was opened
// from, while it is unchanged), which is what lumo checks before it continues a stopped picture.
// The noise lattice (noise.h) is filled once by the program before any render.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "core/scene/records.h"

struct FileRenderOptions {
    std::string fileName;   // the picture; its ending picks the format (picture_format.h)
    std::string sceneName;  // the scene file's name the picture's record names
    int width = 320;
    int height = 200;
    int samples = 1;  // n x n rays per pixel, 1 .. MAX_SAMPLES
    int threads = 0;  // 0: one per core
};

class FileRender {
  public:
    enum class State {
        Running,
        Complete,  // every row is in the file
        Stopped,   // Stop came first: the rows done are in the file, to be continued
        Failed,    // the file could not be created or written; message() says why
    };

    // Starts the render of a copy of the scene into a new file (an existing one is replaced, as
    // lumo replaces it); null with *message saying why when the file
    // cannot be begun (or the options are out of range, or the scene cannot be copied).
    static std::unique_ptr<FileRender> Start(const SCENE& scene, const FileRenderOptions& options,
                                             std::string* message);
    // Stops the render and waits for its end.
    ~FileRender();
    FileRender(const FileRender&) = delete;
    FileRender& operator=(const FileRender&) = delete;

    // Asks the render to stop after the rows it has handed over; returns at once.
    void Stop();
    // Waits until the render has ended.
    void Wait();

    // The rows finished from the bottom.
    int RowsDone() const { return rowsDone_.load(); }
    const FileRenderOptions& options() const { return options_; }
    State state() const { return state_.load(); }
    // Why the render failed; empty otherwise.
    std::string message() const;

    class Job;  // what the render thread works on (file_render.cpp)

  private:
    FileRender(FileRenderOptions options, std::unique_ptr<Job> job);
    void Run();

    const FileRenderOptions options_;
    std::unique_ptr<Job> job_;
    std::atomic<int> rowsDone_{0};
    std::atomic<bool> stop_{false};
    std::atomic<State> state_{State::Running};
    std::thread thread_;  // last: it starts once everything it uses is there
};
