// Writing scene, object, texture and colour files: each record as its image, in the walk
// order object, quadric, textures, linked objects, operands.

#include <cstdint>

#include "core/scene/record_image.h"
#include "core/scene/scene_file.h"

namespace {

class SceneWriter {
  public:
    explicit SceneWriter(std::FILE* file) : file_(file) {}

    bool ok() const { return ok_; }
    long offset() const { return offset_; }

    void Scene(const SCENE& scene) {
        std::uint8_t image[SCENE_IMAGE_SIZE];
        EncodeScene(scene, image);
        Put(image, sizeof image);
        ObjectList(scene.objects);
        ObjectList(scene.lights);
    }

    // Recurses once per nesting level; the check before writing has bounded the levels by
    // MAX_OBJECT_NESTING.
    void Object(const ED_OBJ& object) {
        std::uint8_t image[ED_OBJ_IMAGE_SIZE];
        EncodeObject(object, image);
        Put(image, sizeof image);
        if (TypeCode(object.type) == TYPE_QUADRIC) {
            // A quadric without its block still gets one (all coefficients zero), since
            // the reader expects a block after every quadric.
            QUADRIC empty{};
            const QUADRIC& quadric = object.quadric != nullptr ? *object.quadric : empty;
            std::uint8_t block[QUADRIC_IMAGE_SIZE];
            EncodeQuadric(quadric, block);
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
            EncodeTex(*tex, image);
            Put(image, sizeof image);
            ColList(tex->cols);
        }
    }

    void ColList(const COL* first) {
        for (const COL* col = first; col != nullptr && ok_; col = col->next) {
            std::uint8_t image[COL_IMAGE_SIZE];
            EncodeCol(*col, image);
            Put(image, sizeof image);
        }
    }

  private:
    void Put(const std::uint8_t* image, std::size_t size) {
        if (!ok_) return;
        if (std::fwrite(image, 1, size, file_) != size) {
            ok_ = false;
            return;
        }
        offset_ += static_cast<long>(size);
    }

    std::FILE* file_;
    bool ok_ = true;
    long offset_ = 0;
};

// A tree that the reader would refuse is not written: objects nested deeper than
// MAX_OBJECT_NESTING, or a list longer than MAX_LIST_RECORDS. The check recurses at most
// MAX_OBJECT_NESTING + 1 levels.
SceneFileStatus CheckObjectList(const ED_OBJ* first, int level);

SceneFileStatus CheckColList(const COL* first) {
    long count = 0;
    for (const COL* col = first; col != nullptr; col = col->next) {
        if (++count > MAX_LIST_RECORDS) return SceneFileStatus::ListTooLong;
    }
    return SceneFileStatus::Ok;
}

SceneFileStatus CheckTexList(const TEX* first) {
    long count = 0;
    for (const TEX* tex = first; tex != nullptr; tex = tex->next) {
        if (++count > MAX_LIST_RECORDS) return SceneFileStatus::ListTooLong;
        SceneFileStatus status = CheckColList(tex->cols);
        if (status != SceneFileStatus::Ok) return status;
    }
    return SceneFileStatus::Ok;
}

SceneFileStatus CheckObject(const ED_OBJ& object, int level) {
    if (level > MAX_OBJECT_NESTING) return SceneFileStatus::TreeTooDeep;
    SceneFileStatus status = CheckTexList(object.tex);
    if (status == SceneFileStatus::Ok) status = CheckObjectList(object.linked, level + 1);
    if (status == SceneFileStatus::Ok) status = CheckObjectList(object.operands, level + 1);
    return status;
}

SceneFileStatus CheckObjectList(const ED_OBJ* first, int level) {
    long count = 0;
    for (const ED_OBJ* object = first; object != nullptr; object = object->next) {
        if (++count > MAX_LIST_RECORDS) return SceneFileStatus::ListTooLong;
        SceneFileStatus status = CheckObject(*object, level);
        if (status != SceneFileStatus::Ok) return status;
    }
    return SceneFileStatus::Ok;
}

bool Finish(std::FILE* file, const SceneWriter& writer, SceneFileError* error) {
    SceneFileError result;
    // Flushing here lets a full disk show as a failed write rather than a lost close error.
    bool ok = writer.ok() && std::fflush(file) == 0;
    if (!ok) {
        result.status = SceneFileStatus::WriteError;
        result.offset = writer.offset();
    }
    if (error != nullptr) *error = result;
    return ok;
}

bool Refuse(SceneFileStatus status, SceneFileError* error) {
    if (status == SceneFileStatus::Ok) return true;
    if (error != nullptr) *error = SceneFileError{status, 0};
    return false;
}

}  // namespace

SceneFileStatus CheckSceneLimits(const SCENE* scene) {
    SceneFileStatus status = CheckObjectList(scene->objects, 1);
    if (status == SceneFileStatus::Ok) status = CheckObjectList(scene->lights, 1);
    return status;
}
SceneFileStatus CheckObjectLimits(const ED_OBJ* object) { return CheckObject(*object, 1); }
SceneFileStatus CheckTextureListLimits(const TEX* first) { return CheckTexList(first); }
SceneFileStatus CheckColourListLimits(const COL* first) { return CheckColList(first); }

bool WriteScene(std::FILE* file, const SCENE* scene, SceneFileError* error) {
    if (!Refuse(CheckSceneLimits(scene), error)) return false;
    SceneWriter writer(file);
    writer.Scene(*scene);
    return Finish(file, writer, error);
}

bool WriteObject(std::FILE* file, const ED_OBJ* object, SceneFileError* error) {
    if (!Refuse(CheckObjectLimits(object), error)) return false;
    SceneWriter writer(file);
    writer.Object(*object);
    return Finish(file, writer, error);
}

bool WriteTextureList(std::FILE* file, const TEX* first, SceneFileError* error) {
    if (!Refuse(CheckTextureListLimits(first), error)) return false;
    SceneWriter writer(file);
    writer.TexList(first);
    return Finish(file, writer, error);
}

bool WriteColourList(std::FILE* file, const COL* first, SceneFileError* error) {
    if (!Refuse(CheckColourListLimits(first), error)) return false;
    SceneWriter writer(file);
    writer.ColList(first);
    return Finish(file, writer, error);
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
