// Writes the scenes of the spatial-index benchmarks:
//
//   lumo_make_sphere_scenes DIRECTORY [COUNT...]
//
// one file spheres-COUNT.sc per count (default 4 10 100 1000 10000 100000; 4 spheres and the
// floor make the five-object scene).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/sphere_field.h"
#include "core/scene/scene_file.h"

namespace {

// Generates random-sphere scenes and saves each as a scene file. main checks all the counts before
// the first file is created, then calls WriteField for one count after another and stops with 1 at
// the first failure. WriteField gives each scene its own allocator and releases it before the next
// is built.
bool WriteField(const std::string& path, int spheres) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "Could not create '%s'.\n", path.c_str());
        return false;
    }
    HeapAllocator alloc;
    SCENE* scene = SphereField(alloc, spheres);
    SceneFileError error;
    bool written = WriteScene(file, scene, &error);
    // Closing flushes buffered data, so it can fail after a successful write. An error already
    // reported by WriteScene is kept.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = {SceneFileStatus::WriteError, 0};
    }
    ReleaseScene(alloc, scene);
    if (!written) {
        std::fprintf(stderr, "%s\n", DescribeSceneFileError(error, path).c_str());
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumo_make_sphere_scenes DIRECTORY [COUNT...]\n");
        return 2;
    }
    std::vector<int> counts;
    for (int a = 2; a < argc; ++a) {
        char* end = nullptr;
        const long count = std::strtol(argv[a], &end, 10);
        // Trailing characters as in "12x" leave end short of the terminator, and an empty argument
        // gives 0. The upper limit also makes the cast to int below fit.
        if (*end != '\0' || count < 1 || count > 500000) {
            std::fprintf(stderr, "'%s' is not a sphere count from 1 to 500000.\n", argv[a]);
            return 2;
        }
        counts.push_back(static_cast<int>(count));
    }
    if (counts.empty()) {
        counts = {4, 10, 100, 1000, 10000, 100000};
    }
    for (int count : counts) {
        const std::string path = std::string(argv[1]) + "/spheres-" + std::to_string(count) + ".sc";
        if (!WriteField(path, count)) {
            return 1;
        }
        std::printf("%s: %d spheres over a tiled floor, one light\n", path.c_str(), count);
    }
    return 0;
}
