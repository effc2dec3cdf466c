#include "dos/scene_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/scene_text/text_form.h"
#include "dos/scene_hash.h"

namespace {

// Every byte from the file's position to its end; false on a read error.
bool ReadRest(std::FILE* file, std::vector<std::uint8_t>* bytes) {
    bytes->clear();
    std::uint8_t buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes->insert(bytes->end(), buffer, buffer + n);
    }
    return !std::ferror(file);
}

SCENE* ReadScene(RecordAllocator& allocator, std::FILE* file, const std::string& name,
                 std::string* message) {
    return static_cast<SCENE*>(
        ReadFileOfKind(allocator, file, name, SceneFileKind::Scene, message));
}

}  // namespace

SCENE* SceneFromBytes(RecordAllocator& allocator, const std::string& name,
                      const std::vector<std::uint8_t>& bytes, std::string* message) {
    // A stream over the bytes, only ever read; an empty one needs some address all the same.
    static std::uint8_t none = 0;
    void* data = bytes.empty() ? &none : const_cast<std::uint8_t*>(bytes.data());
    std::FILE* file = fmemopen(data, bytes.size(), "rb");
    if (file == nullptr) {
        *message = "There is not enough memory to read '" + name + "'.";
        return nullptr;
    }
    SCENE* scene = ReadScene(allocator, file, name, message);
    std::fclose(file);
    return scene;
}

SCENE* ReadSceneFile(Console& console, RecordAllocator& allocator, const std::string& name,
                     std::uint64_t* hash, std::vector<std::uint8_t>* bytes,
                     OpenFailureText openFailure) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr && openFailure == OpenFailureText::WithReason) {
        console.Print("Could not open '%s': %s.\n", name.c_str(), std::strerror(errno));
        return nullptr;
    }
    if (file == nullptr) {
        console.Print("Could not open '%s'.\n", name.c_str());
        return nullptr;
    }
    console.Print("Reading '%s'.\n", name.c_str());
    std::string message;
    SCENE* scene = nullptr;
    bool hashed = false;
    if (bytes != nullptr && ReadRest(file, bytes)) {
        scene = SceneFromBytes(allocator, name, *bytes, &message);
        *hash = HashBytes(bytes->data(), bytes->size());
        hashed = true;
    } else {
        // Read from the file itself, so a read error is told as the scene reader meets it.
        if (bytes != nullptr) {
            bytes->clear();
            std::rewind(file);
        }
        scene = ReadScene(allocator, file, name, &message);
        hashed = scene != nullptr && bytes == nullptr && std::fseek(file, 0, SEEK_SET) == 0 &&
                 HashFileBytes(file, hash);
    }
    std::fclose(file);
    if (scene == nullptr) {
        console.Print("%s\n", message.c_str());
        return nullptr;
    }
    if (!hashed) {
        ReleaseScene(allocator, scene);
        console.Print("Could not read '%s' again.\n", name.c_str());
        return nullptr;
    }
    console.Print("OK.\n");
    return scene;
}
