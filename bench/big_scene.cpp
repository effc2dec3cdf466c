// The steps of a picture of a very large scene, one at a time, for whole-process timing and peak
// memory (bench/time_big_scene.sh runs them):
//
//   lumo_big_scene write DIRECTORY COUNT [ENDING...]
//                                          spheres-COUNT.sc, .yaml and .json (or those of the
//                                          endings given): the sphere field of the index
//                                          benchmarks (COUNT spheres, a floor and a light) in the
//                                          binary form and in both text styles
//   lumo_big_scene read FILE               reads the file (either form) and nothing else
//   lumo_big_scene index FILE [THREADS]    reads the file, then builds the spatial index over
//                                          its objects on THREADS threads (default: one per
//                                          core) and prints how long the build alone took
//
// Each step prints what it did and how long it took on its own clock; the process as a whole
// is what the script times.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/sphere_field.h"
#include "core/engine/object_index.h"
#include "core/scene/scene_file.h"
#include "core/scene_text/text_form.h"
#include "render/scene_input.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int Usage() {
    std::fprintf(stderr,
                 "usage: lumo_big_scene write DIRECTORY COUNT [.sc] [.yaml] [.json]\n"
                 "       lumo_big_scene read FILE\n"
                 "       lumo_big_scene index FILE [THREADS]\n");
    return 2;
}

// Saves the scene under the name in the form its name asks for.
bool Save(const std::string& path, const SCENE* scene) {
    const Clock::time_point start = Clock::now();
    std::string message;
    if (SaveFileOfKind(path, SaveFormOfName(path), SceneFileKind::Scene, scene, &message) !=
        SaveResult::Saved) {
        std::fprintf(stderr, "%s\n", message.empty() ? path.c_str() : message.c_str());
        return false;
    }
    std::printf("%s written in %.3f s\n", path.c_str(), SecondsSince(start));
    return true;
}

int Write(const std::string& directory, const char* countText,
          const std::vector<std::string>& endings) {
    char* end = nullptr;
    const long count = std::strtol(countText, &end, 10);
    if (*end != '\0' || count < 1 || count > 100000000) {
        std::fprintf(stderr, "'%s' is not a sphere count from 1 to 100000000.\n", countText);
        return 2;
    }
    HeapAllocator alloc;
    SCENE* scene = SphereField(alloc, static_cast<int>(count));
    const std::string stem = directory + "/spheres-" + std::to_string(count);
    bool ok = true;
    for (const std::string& ending : endings) ok = ok && Save(stem + ending, scene);
    ReleaseScene(alloc, scene);
    return ok ? 0 : 1;
}

// The scene of the file, or null after saying why not.
SCENE* Read(HeapAllocator& alloc, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "Could not open '%s'.\n", path.c_str());
        return nullptr;
    }
    // As lumo reads a scene file: through a buffer of SCENE_FILE_BUFFER bytes.
    std::vector<char> buffer(SCENE_FILE_BUFFER);
    std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    const Clock::time_point start = Clock::now();
    std::string message;
    auto* scene =
        static_cast<SCENE*>(ReadFileOfKind(alloc, file, path, SceneFileKind::Scene, &message));
    std::fclose(file);
    if (scene == nullptr) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return nullptr;
    }
    long objects = 0;
    for (const ED_OBJ* object = scene->objects; object != nullptr; object = object->next) {
        ++objects;
    }
    std::printf("%s: %ld objects read in %.3f s\n", path.c_str(), objects, SecondsSince(start));
    return scene;
}

// The records are left for the end of the process to give back, so that the process's time
// is the reading's.
int ReadOnly(const std::string& path) {
    HeapAllocator alloc;
    return Read(alloc, path) != nullptr ? 0 : 1;
}

int Index(const std::string& path, const char* threadsText) {
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    if (threadsText != nullptr) threads = std::atoi(threadsText);
    if (threads < 1) return Usage();
    HeapAllocator alloc;
    SCENE* scene = Read(alloc, path);
    if (scene == nullptr) return 1;
    const Clock::time_point start = Clock::now();
    const ObjectIndex index(scene->objects, ObjectIndex::Options{.threads = threads});
    std::printf("index of %zu objects (%zu boxed, %.0f MB) built on %d threads in %.3f s\n",
                index.size(), index.boxed(), static_cast<double>(index.MemoryBytes()) / 1e6,
                threads, SecondsSince(start));
    return 0;  // the records and the index are left for the end of the process, as above
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string step = argv[1];
    if (step == "write" && argc >= 4) {
        std::vector<std::string> endings(argv + 4, argv + argc);
        if (endings.empty()) endings = {".sc", ".yaml", ".json"};
        return Write(argv[2], argv[3], endings);
    }
    if (step == "read" && argc == 3) return ReadOnly(argv[2]);
    if (step == "index" && (argc == 3 || argc == 4)) {
        return Index(argv[2], argc == 4 ? argv[3] : nullptr);
    }
    return Usage();
}
