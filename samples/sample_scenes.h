#pragma once

// The sample scenes shipped in samples/*.sc, each built by a function of sample_scenes.cpp.

#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"

struct SampleScene {
    const char* fileName;  // e.g. "demo.sc"
    const char* about;     // one line for the listing of the generator
    SCENE* (*build)(RecordAllocator& alloc);
};

const std::vector<SampleScene>& SampleScenes();

// Builds every sample and writes it into the directory (which must exist). False with a
// message naming the file when a file cannot be written.
bool WriteSampleFiles(const std::string& directory, std::string* message);
