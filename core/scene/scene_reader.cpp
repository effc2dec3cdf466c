// Reading scene, object, texture and colour files. Every record read is linked into the
// structure being built at once, so a failure at any point releases everything read so far
// by releasing that one structure. The walk reads from any source: the files' readers give it
// the open file.

#include <cstdint>
#include <cstdio>

#include "core/scene/record_image.h"
#include "core/scene/scene_file.h"
#include "core/scene/scene_images.h"

namespace {

class FileSource final : public ImageSource {
  public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    // Only the reader reads the stream while it reads, so each record image is taken without
    // the stream's lock: locking it for every image cost a tenth of a large file's read.
    std::size_t Get(std::uint8_t* image, std::size_t size) override {
        return fread_unlocked(image, 1, size, file_);
    }
    bool Failed() const override { return std::ferror(file_) != 0; }
    // Where the file stands: the offset of the first byte read.
    long Start() const {
        long start = std::ftell(file_);
        return start > 0 ? start : 0;
    }

  private:
    std::FILE* file_;
};

class SceneReader {
  public:
    SceneReader(RecordAllocator& alloc, ImageSource& source, long start)
        : alloc_(alloc), source_(source), offset_(start) {}

    const SceneFileError& error() const { return error_; }

    bool Scene(SCENE** result) {
        std::uint8_t image[SCENE_IMAGE_SIZE];
        SCENE* scene = RecordOfNextImage<SCENE>(image);
        if (scene == nullptr) return false;
        *result = scene;
        SceneSlots slots = DecodeScene(image, scene);
        if (slots.objects && !ObjectList(&scene->objects, 1)) return false;
        if (slots.lights && !ObjectList(&scene->lights, 1)) return false;
        return true;
    }

    // Every entry goes to the front of the list, so the list holds the file's objects in
    // reverse order.
    bool ObjectList(ED_OBJ** head, int level) {
        bool more = true;
        while (more) {
            if (!ObjectEntry(head, level, &more)) return false;
        }
        return true;
    }

    // Reads one object with everything it owns and links it at the front of head; *more
    // tells whether the stored next slot was set. Recursion is bounded by level.
    bool ObjectEntry(ED_OBJ** head, int level, bool* more) {
        if (level > MAX_OBJECT_NESTING) return Fail(SceneFileStatus::TooDeep);
        std::uint8_t image[ED_OBJ_IMAGE_SIZE];
        ED_OBJ* object = RecordOfNextImage<ED_OBJ>(image);
        if (object == nullptr) return false;
        Link(head, static_cast<ED_OBJ*>(nullptr), object);
        ObjectSlots slots = DecodeObject(image, object);
        *more = slots.next;
        if (TypeCode(object->type) == TYPE_QUADRIC && !Quadric(object)) return false;
        if (slots.tex && !TexList(&object->tex)) return false;
        if (slots.linked && !ObjectList(&object->linked, level + 1)) return false;
        if (slots.operands && !ObjectList(&object->operands, level + 1)) return false;
        return true;
    }

    bool TexList(TEX** head) {
        return AppendedList<TEX, TEX_IMAGE_SIZE>(
            head, [this](const std::uint8_t* image, TEX* tex, bool* more) {
                tex->cols = nullptr;
                TexSlots slots = DecodeTex(image, tex);
                *more = slots.next;
                return !slots.cols || ColList(&tex->cols);
            });
    }

    bool ColList(COL** head) {
        return AppendedList<COL, COL_IMAGE_SIZE>(
            head, [](const std::uint8_t* image, COL* col, bool* more) {
                *more = DecodeCol(image, col).next;
                return true;
            });
    }

  private:
    // Texture layers and colour stops are appended, so their lists keep the file's order.
    // Each image is read into a new record linked at the end of head and handed to `entry`,
    // which decodes it, reads what the record owns and tells in *more whether the stored next
    // slot was set; it returns false when reading failed.
    template <class T, std::size_t IMAGE_SIZE, class ReadEntry>
    bool AppendedList(T** head, ReadEntry entry) {
        T* last = nullptr;
        bool more = true;
        while (more) {
            std::uint8_t image[IMAGE_SIZE];
            if (!Fill(image, sizeof image)) return false;
            T* record = CreateInList(alloc_, head, last);
            if (record == nullptr) return Fail(SceneFileStatus::NoMemory);
            if (!entry(image, record, &more)) return false;
            last = record;
        }
        return true;
    }

    bool Quadric(ED_OBJ* object) {
        std::uint8_t image[QUADRIC_IMAGE_SIZE];
        QUADRIC* quadric = RecordOfNextImage<QUADRIC>(image);
        if (quadric == nullptr) return false;
        object->quadric = quadric;
        DecodeQuadric(image, quadric);
        return true;
    }

    // Reads the next image into `image` and makes a record for it, in no list, with every
    // pointer null and the allocator's hmem; null when either fails, with the reason recorded.
    template <class T, std::size_t IMAGE_SIZE>
    T* RecordOfNextImage(std::uint8_t (&image)[IMAGE_SIZE]) {
        if (!Fill(image, IMAGE_SIZE)) return nullptr;
        T* record = NewRecord<T>(alloc_);
        if (record == nullptr) {
            Fail(SceneFileStatus::NoMemory);
            return nullptr;
        }
        const std::uint16_t hmem = record->hmem;
        *record = T{};
        record->hmem = hmem;
        return record;
    }

    // Reads one whole image; a short read is a damaged file or a failing stream.
    bool Fill(std::uint8_t* image, std::size_t size) {
        recordStart_ = offset_;
        std::size_t got = source_.Get(image, size);
        offset_ += static_cast<long>(got);
        if (got == size) return true;
        return Fail(source_.Failed() ? SceneFileStatus::ReadError : SceneFileStatus::ShortFile);
    }

    // Records the reason, at the start of the record being read, and returns false.
    bool Fail(SceneFileStatus status) {
        error_.status = status;
        error_.offset = status == SceneFileStatus::TooDeep ? offset_ : recordStart_;
        return false;
    }

    RecordAllocator& alloc_;
    ImageSource& source_;
    long offset_;
    long recordStart_ = 0;
    SceneFileError error_;
};

void Report(const SceneReader& reader, SceneFileError* error) {
    if (error != nullptr) *error = reader.error();
}

// A texture or colour list file: the whole list, or null with what was read released.
template <class T>
T* ReadListFile(RecordAllocator& alloc, std::FILE* file, SceneFileError* error,
                bool (SceneReader::*readList)(T**), void (*release)(RecordAllocator&, T**)) {
    FileSource source(file);
    SceneReader reader(alloc, source, source.Start());
    T* head = nullptr;
    if (!(reader.*readList)(&head)) release(alloc, &head);
    Report(reader, error);
    return head;
}

}  // namespace

SCENE* ReadSceneImages(RecordAllocator& alloc, ImageSource& source, long start,
                       SceneFileError* error) {
    SceneReader reader(alloc, source, start);
    SCENE* scene = nullptr;
    if (!reader.Scene(&scene)) {
        ReleaseScene(alloc, scene);
        scene = nullptr;
    }
    Report(reader, error);
    return scene;
}

SCENE* ReadScene(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
    FileSource source(file);
    return ReadSceneImages(alloc, source, source.Start(), error);
}

ED_OBJ* ReadObject(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
    FileSource source(file);
    SceneReader reader(alloc, source, source.Start());
    ED_OBJ* head = nullptr;
    bool more = false;
    // The stored next slot of an object file carries no meaning: one entry is read.
    if (!reader.ObjectEntry(&head, 1, &more) && head != nullptr) {
        ReleaseObject(alloc, &head, head);
    }
    Report(reader, error);
    return head;
}

TEX* ReadTextureList(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
    return ReadListFile(alloc, file, error, &SceneReader::TexList, &ReleaseTextureList);
}

COL* ReadColourList(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
    return ReadListFile(alloc, file, error, &SceneReader::ColList, &ReleaseList<COL>);
}
