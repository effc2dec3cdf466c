/*
 * Finds, reads and writes scene files for tests on top of the core reader and writer. LoadSample
 * builds a path with SamplePath and hands it to LoadScene, which holds the open file just for one
 * read and signals failure by a null scene.
 */
#include "testing/scene_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/scene/scene_file.h"
#include "testing/paths.h"

namespace lumo_test {

std::string SamplePath(const std::string& fileName) { return SourcePath("samples/" + fileName); }

std::vector<std::string> SampleSceneFiles() {
    std::vector<std::string> scenes;
    std::error_code error;
    // Given an error code, a folder that cannot be opened yields the end iterator instead of an
    // exception, so the list comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("samples"), error)) {
        if (entry.path().extension() == ".sc") {
            scenes.push_back(entry.path().string());
        }
    }
    // Directory iteration has no defined order; sorting keeps test runs repeatable.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

SCENE* LoadScene(RecordAllocator& alloc, const std::string& path, std::string* message) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (message != nullptr) *message = "cannot open " + path;
        return nullptr;
    }
    SceneFileError error;
    SCENE* scene = ReadScene(alloc, file, &error);
    std::fclose(file);
    if (scene == nullptr && message != nullptr) {
        *message = DescribeSceneFileError(error, path);
    }
    return scene;
}

SCENE* LoadSample(RecordAllocator& alloc, const std::string& fileName, std::string* message) {
    return LoadScene(alloc, SamplePath(fileName), message);
}

bool WriteSceneFile(const std::string& path, const SCENE* scene) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = WriteScene(file, scene);
    // fclose stands first so that the file is closed even after a failed write; it also flushes
    // the buffer, so a full disk may show up only here.
    return std::fclose(file) == 0 && written;
}

}  // namespace lumo_test
