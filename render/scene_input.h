#pragma once

// Reading the scene of a run, in binary or text form, with what the console says about it, and
// the hash of the file's bytes for the picture's record. A program that hands the scene on to
// others (lumo-mpi) keeps the file's bytes too, and the others read the scene from them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "platform/dos/console.h"

// How a file that cannot be opened is told: "Could not open 'name'.", lumo's sentence, or
// with the system's reason, "Could not open 'name': No such file or directory." (lumo-mpi).
enum class OpenFailureText { Plain, WithReason };

// "Reading 'name'.", the scene (the allocator's spinner turning), "OK."; or null after saying
// why it cannot be opened or read completely. *hash is the hash of the file's bytes. With bytes
// given, they are the file's bytes, read once: the scene and the hash are of exactly them.
SCENE* ReadSceneFile(Console& console, RecordAllocator& allocator, const std::string& name,
                     std::uint64_t* hash, std::vector<std::uint8_t>* bytes = nullptr,
                     OpenFailureText openFailure = OpenFailureText::Plain);

// The scene in the bytes of a scene file of that name (the name and the first byte decide the
// form, as for the file); null with the reader's sentence in *message when they do not read.
SCENE* SceneFromBytes(RecordAllocator& allocator, const std::string& name,
                      const std::vector<std::uint8_t>& bytes, std::string* message);
