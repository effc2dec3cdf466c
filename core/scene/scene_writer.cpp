// Writing scene, object, texture and colour files: each record as its image, in the walk
// order object, quadric, textures, linked objects, operands. The walk writes into any sink:
// the files' writers give it the open file.

#include <cstdint>

#include "core/scene/record_image.h"
#include "core/scene/scene_file.h"
#include "core/scene/scene_images.h"

namespace {

class FileSink final : public ImageSink {
  public:
    explicit FileSink(std::FILE* file) : file_(file) {}
    bool Put(const std::uint8_t* image, std::size_t size) override {
        return std::fwrite(image, 1, size, file_) == size;
    }

  private:
    std::FILE* file_;
};

// The record as its image shows it: with ContentOnly, the values that are not content are 0
// and the mark is cleared.
template <class T>
T Shown(const T& record, ImageValues values) {
    T shown = record;
    if (values == ImageValues::ContentOnly) shown.hmem = 0;
    return shown;
}
template <>
ED_OBJ Shown(const ED_OBJ& object, ImageValues values) {
    ED_OBJ shown = object;
    if (values == ImageValues::ContentOnly) {
        shown.hmem = 0;
        shown.t_near = 0;
        shown.t_far = 0;
        shown.flags &= ~FLAG_MARKED;
    }
    return shown;
}

class SceneWriter {
  public:
    explicit SceneWriter(ImageSink& sink, ImageValues values = ImageValues::AsHeld)
        : sink_(sink), values_(values) {}

    bool ok() const { return ok_; }
    long offset() const { return offset_; }

    void Scene(const SCENE& scene) {
        std::uint8_t image[SCENE_IMAGE_SIZE];
        EncodeScene(Shown(scene, values_), image);
        Put(image, sizeof image);
        ObjectList(scene.objects);
        ObjectList(scene.lights);
    }

    // Recurses once per nesting level; the check before writing has bounded the levels by
    // MAX_OBJECT_NESTING.
    void Object(const ED_OBJ& object) {
        std::uint8_t image[ED_OBJ_IMAGE_SIZE];
        EncodeObject(Shown(object, values_), image);
        Put(image, sizeof image);
        if (TypeCode(object.type) == TYPE_QUADRIC) {
            // A quadric without its block still gets one (all coefficients zero), since
            // the reader expects a block after every quadric.
            QUADRIC empty{};
            const QUADRIC& quadric = object.quadric != nullptr ? *object.quadric : empty;
            std::uint8_t block[QUADRIC_IMAGE_SIZE];
            EncodeQuadric(Shown(quadric, values_), block);
            Put(block, sizeof block);
        }
        TexList(object.tex);
        ObjectList(object.linked);
        ObjectList(object.operands);
    }

    void ObjectList(const ED_OBJ* first) {
        for (const ED_OBJ* object = first; object != nullptr && ok_; object = object->next) {
            Object(*object);
        }
    }

    void TexList(const TEX* first) {
        for (const TEX* tex = first; tex != nullptr && ok_; tex = tex->next) {
            std::uint8_t image[TEX_IMAGE_SIZE];
            EncodeTex(Shown(*tex, values_), image);
            Put(image, sizeof image);
            ColList(tex->cols);
        }
    }

    void ColList(const COL* first) {
        for (const COL* col = first; col != nullptr && ok_; col = col->next) {
            std::uint8_t image[COL_IMAGE_SIZE];
            EncodeCol(Shown(*col, values_), image);
            Put(image, sizeof image);
        }
    }

  private:
    void Put(const std::uint8_t* image, std::size_t size) {
        if (!ok_) return;
        if (!sink_.Put(image, size)) {
            ok_ = false;
            return;
        }
        offset_ += static_cast<long>(size);
    }

    ImageSink& sink_;
    ImageValues values_;
    bool ok_ = true;
    long offset_ = 0;
};

// A tree that the reader would refuse is not written: objects nested deeper than maxNesting
// (MAX_OBJECT_NESTING for the binary form). The check recurses at most maxNesting + 1 levels.
SceneFileStatus CheckObjectList(const ED_OBJ* first, int level, int maxNesting);

SceneFileStatus CheckObject(const ED_OBJ& object, int level, int maxNesting) {
    if (level > maxNesting) return SceneFileStatus::TreeTooDeep;
    SceneFileStatus status = CheckObjectList(object.linked, level + 1, maxNesting);
    if (status == SceneFileStatus::Ok) {
        status = CheckObjectList(object.operands, level + 1, maxNesting);
    }
    return status;
}

SceneFileStatus CheckObjectList(const ED_OBJ* first, int level, int maxNesting) {
    for (const ED_OBJ* object = first; object != nullptr; object = object->next) {
        SceneFileStatus status = CheckObject(*object, level, maxNesting);
        if (status != SceneFileStatus::Ok) return status;
    }
    return SceneFileStatus::Ok;
}

bool Refuse(SceneFileStatus status, SceneFileError* error) {
    if (status == SceneFileStatus::Ok) return true;
    if (error != nullptr) *error = SceneFileError{status, 0};
    return false;
}

// Runs one walk into the sink once the check passed. A file given is flushed at the end, so
// that a full disk shows as a failed write rather than as a lost close error.
template <class Walk>
bool Write(ImageSink& sink, ImageValues values, SceneFileStatus check, std::FILE* file,
           SceneFileError* error, Walk walk) {
    if (!Refuse(check, error)) return false;
    SceneWriter writer(sink, values);
    walk(writer);
    const bool ok = writer.ok() && (file == nullptr || std::fflush(file) == 0);
    SceneFileError result;
    if (!ok) result = {SceneFileStatus::WriteError, writer.offset()};
    if (error != nullptr) *error = result;
    return ok;
}

template <class Walk>
bool WriteFile(std::FILE* file, SceneFileStatus check, SceneFileError* error, Walk walk) {
    FileSink sink(file);
    return Write(sink, ImageValues::AsHeld, check, file, error, walk);
}

}  // namespace

SceneFileStatus CheckSceneLimits(const SCENE* scene, int maxNesting) {
    SceneFileStatus status = CheckObjectList(scene->objects, 1, maxNesting);
    if (status == SceneFileStatus::Ok) status = CheckObjectList(scene->lights, 1, maxNesting);
    return status;
}
SceneFileStatus CheckObjectLimits(const ED_OBJ* object, int maxNesting) {
    return CheckObject(*object, 1, maxNesting);
}

bool WriteSceneImages(ImageSink& sink, const SCENE& scene, ImageValues values,
                      SceneFileError* error) {
    return Write(sink, values, CheckSceneLimits(&scene), nullptr, error,
                 [&](SceneWriter& writer) { writer.Scene(scene); });
}

bool WriteScene(std::FILE* file, const SCENE* scene, SceneFileError* error) {
    return WriteFile(file, CheckSceneLimits(scene), error,
                     [&](SceneWriter& writer) { writer.Scene(*scene); });
}

bool WriteObject(std::FILE* file, const ED_OBJ* object, SceneFileError* error) {
    return WriteFile(file, CheckObjectLimits(object), error,
                     [&](SceneWriter& writer) { writer.Object(*object); });
}

bool WriteTextureList(std::FILE* file, const TEX* first, SceneFileError* error) {
    // Texture and colour lists hold no objects: every one is written.
    return WriteFile(file, SceneFileStatus::Ok, error,
                     [&](SceneWriter& writer) { writer.TexList(first); });
}

bool WriteColourList(std::FILE* file, const COL* first, SceneFileError* error) {
    return WriteFile(file, SceneFileStatus::Ok, error,
                     [&](SceneWriter& writer) { writer.ColList(first); });
}

bool WriteScene(std::FILE* file, const SCENE* scene) { return WriteScene(file, scene, nullptr); }
bool WriteObject(std::FILE* file, const ED_OBJ* object) {
    return WriteObject(file, object, nullptr);
}
bool WriteTextureList(std::FILE* file, const TEX* first) {
    return WriteTextureList(file, first, nullptr);
}
bool WriteColourList(std::FILE* file, const COL* first) {
    return WriteColourList(file, first, nullptr);
}
