#pragma once

// The scene (.sc), object (.ob), texture (.tx) and colour-table (.co) files: raw record images
// in a fixed walk of the record tree, little-endian, pointer slots of 4 bytes (0 for null).
//
// The caller opens the file ("rb" or "wb") and closes it. A read either delivers the whole
// structure or nothing: on any failure every record read so far is released and the result is
// null, with the reason in the error.

#include <cstdio>
#include <string>

#include "core/scene/record_list.h"
#include "core/scene/records.h"

enum class SceneFileStatus {
    Ok,
    ShortFile,  // the file ended inside a record image
    ReadError,  // the stream reported an error
    TooDeep,    // object nesting deeper than MAX_OBJECT_NESTING
    NoMemory,   // the allocator returned null
    WriteError,
    TreeTooDeep,  // writing: the objects are nested deeper than MAX_OBJECT_NESTING
};

struct SceneFileError {
    SceneFileStatus status = SceneFileStatus::Ok;
    long offset = 0;  // byte offset of the record image where reading stopped
};

// The limit that keeps a foreign or damaged file from exhausting the stack. Lists have no
// limit of their own: every record is read whole before its memory is asked for, so a list
// holds at most as many records as the bytes left in the file can hold, and a damaged next
// slot ends the read at the end of the file (ShortFile), or memory running out does
// (NoMemory), never more.
constexpr int MAX_OBJECT_NESTING = 256;

// Writers: true when every byte was written.
bool WriteScene(std::FILE* file, const SCENE* scene);
bool WriteObject(std::FILE* file, const ED_OBJ* object);
bool WriteTextureList(std::FILE* file, const TEX* first);
bool WriteColourList(std::FILE* file, const COL* first);
// The same with the reason of a failure: WriteError (offset = bytes written), or TreeTooDeep
// for a tree the readers would refuse, in which case nothing is written.
bool WriteScene(std::FILE* file, const SCENE* scene, SceneFileError* error);
bool WriteObject(std::FILE* file, const ED_OBJ* object, SceneFileError* error);
bool WriteTextureList(std::FILE* file, const TEX* first, SceneFileError* error);
bool WriteColourList(std::FILE* file, const COL* first, SceneFileError* error);

// Whether the readers accept a tree of this shape: Ok, or TreeTooDeep. The
// writers refuse what this refuses; so does the text form, which also asks for objects nested
// at most maxNesting levels deep (no more than MAX_OBJECT_NESTING).
SceneFileStatus CheckSceneLimits(const SCENE* scene, int maxNesting = MAX_OBJECT_NESTING);
SceneFileStatus CheckObjectLimits(const ED_OBJ* object, int maxNesting = MAX_OBJECT_NESTING);

// Readers: the new structure, owned by the caller, or null with *error set.
SCENE* ReadScene(RecordAllocator& alloc, std::FILE* file, SceneFileError* error);
ED_OBJ* ReadObject(RecordAllocator& alloc, std::FILE* file, SceneFileError* error);
TEX* ReadTextureList(RecordAllocator& alloc, std::FILE* file, SceneFileError* error);
COL* ReadColourList(RecordAllocator& alloc, std::FILE* file, SceneFileError* error);

// A sentence for the user, naming the file, e.g.
// "'a.sc' is damaged or not a scene file: it ends inside a record at byte 92."
std::string DescribeSceneFileError(const SceneFileError& error, const std::string& fileName);
