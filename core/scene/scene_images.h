#pragma once

// The walk of the scene files over any stream of bytes. The file readers and writers of
// scene_file.h run it over an open file; scene snapshots (scene_snapshot.h) over bytes in
// memory.

#include <cstddef>
#include <cstdint>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "core/scene/scene_file.h"

// Where a writer puts the images.
class ImageSink {
  public:
    // Stores one image; false when it could not (the writer stops there).
    virtual bool Put(const std::uint8_t* image, std::size_t size) = 0;

  protected:
    ~ImageSink() = default;
};

// Where a reader takes them from.
class ImageSource {
  public:
    // Reads up to size bytes and returns how many it read; fewer at the end or on an error.
    virtual std::size_t Get(std::uint8_t* image, std::size_t size) = 0;
    // Whether a short read was an error of the stream rather than its end.
    virtual bool Failed() const = 0;

  protected:
    ~ImageSource() = default;
};

// The values of an image that are not part of the scene's content: the allocator's hmem word,
// the engine's scratch roots t_near and t_far, and the editor's mark (FLAG_MARKED).
enum class ImageValues {
    AsHeld,       // stored as held in memory, as the files store them
    ContentOnly,  // stored as 0 (the mark cleared), so equal content gives equal bytes
};

// Writes the scene in the walk of a scene file. Refuses (TreeTooDeep, nothing written)
// a tree the reader would refuse; WriteError with offset = bytes written when the
// sink refused an image.
bool WriteSceneImages(ImageSink& sink, const SCENE& scene, ImageValues values,
                      SceneFileError* error);

// Reads a scene in the walk of a scene file; `start` is the offset of the source's first byte
// in what it reads (for the error offsets). Every object list holds its objects in the reverse
// of their stored order, as a scene file read does. Null on failure, with everything read
// released and the reason in *error.
SCENE* ReadSceneImages(RecordAllocator& alloc, ImageSource& source, long start,
                       SceneFileError* error);
