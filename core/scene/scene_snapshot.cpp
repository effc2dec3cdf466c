#include "core/scene/scene_snapshot.h"

#include <algorithm>

#include "core/scene/object_order.h"
#include "core/scene/scene_images.h"

namespace {

class BytesSink final : public ImageSink {
  public:
    explicit BytesSink(SceneBytes& bytes) : bytes_(bytes) {}
    bool Put(const std::uint8_t* image, std::size_t size) override {
        bytes_.insert(bytes_.end(), image, image + size);
        return true;
    }

  private:
    SceneBytes& bytes_;
};

class BytesSource final : public ImageSource {
  public:
    explicit BytesSource(const SceneBytes& bytes) : bytes_(bytes) {}
    std::size_t Get(std::uint8_t* image, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size() - at_);
        // copy_n, not memcpy: an empty snapshot has no data pointer, and memcpy from null is
        // undefined even for no bytes.
        std::copy_n(bytes_.data() + at_, n, image);
        at_ += n;
        return n;
    }
    bool Failed() const override { return false; }

  private:
    const SceneBytes& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<SceneBytes> SnapshotScene(const SCENE& scene) {
    SceneBytes bytes;
    BytesSink sink(bytes);
    if (!WriteSceneImages(sink, scene, ImageValues::ContentOnly, nullptr)) return std::nullopt;
    return bytes;
}

SCENE* RestoreScene(RecordAllocator& alloc, const SceneBytes& snapshot) {
    BytesSource source(snapshot);
    SCENE* scene = ReadSceneImages(alloc, source, 0, nullptr);
    if (scene == nullptr) return nullptr;
    // Reading puts every object list in the reverse of its stored order.
    ReverseObjectLists(scene);
    return scene;
}
