#pragma once

// Reading the scene of a run, in binary or text form, with what the console says about it, and
// the hash of the file's bytes for the picture's record. A program that hands the scene on to
// others (lumo-mpi) reads it through a stream of its own that passes the bytes on as they are
// read, and the others read the scene from such a stream.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "platform/dos/console.h"

// How a file that cannot be opened is told: "Could not open 'name'.", lumo's sentence, or
// with the system's reason, "Could not open 'name': No such file or directory." (lumo-mpi).
enum class OpenFailureText { Plain, WithReason };

// The scene file is read through a buffer of this many bytes: a large scene is many times the
// size of the usual one, and a read from the system per 4 KiB would cost a second per few GB.
constexpr std::size_t SCENE_FILE_BUFFER = 1u << 20;

// Makes the stream the scene is read through, given the open scene file: a stream that reads
// that file; null when none can be made. The stream is closed before the file.
using SceneStreamOpener = std::function<std::FILE*(std::FILE* file)>;

// "Reading 'name'.", the scene (the allocator's spinner turning), "OK."; or null after saying
// why it cannot be opened or read completely. *hash is the hash of the bytes read: of the whole
// file when it is a regular one (taken on a thread of its own while a large scene is read), of
// what the reader took from a pipe or a device (in the same pass as the scene). With `through`
// given, the scene is read through the stream it makes once the file is open.
SCENE* ReadSceneFile(Console& console, RecordAllocator& allocator, const std::string& name,
                     std::uint64_t* hash, const SceneStreamOpener& through = {},
                     OpenFailureText openFailure = OpenFailureText::Plain);

// The scene in a stream of the bytes of a scene file of that name (the name and the first byte
// decide the form, as for the file); null with the reader's sentence in *message when they do
// not read.
SCENE* ReadSceneStream(RecordAllocator& allocator, std::FILE* stream, const std::string& name,
                       std::string* message);
