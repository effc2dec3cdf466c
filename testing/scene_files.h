#pragma once

// Scene files for tests: the committed sample scenes, reading a scene file into records and
// writing records into a scene file.

#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"

namespace lumo_test {

// A committed sample scene: SamplePath("demo.sc") is samples/demo.sc of the source tree.
std::string SamplePath(const std::string& fileName);
// Every committed sample scene (samples/*.sc), by path, in name order.
std::vector<std::string> SampleSceneFiles();

// The scene of the file, read with alloc; null when it cannot be opened or read, with the
// reader's message (naming the file) in *message when one is asked for.
SCENE* LoadScene(RecordAllocator& alloc, const std::string& path, std::string* message = nullptr);
// The same for a committed sample scene: LoadSample(alloc, "glass.sc").
SCENE* LoadSample(RecordAllocator& alloc, const std::string& fileName,
                  std::string* message = nullptr);

// Writes the scene into the file as the scene writer does; false when that fails.
bool WriteSceneFile(const std::string& path, const SCENE* scene);

}  // namespace lumo_test
