/*
 * Turns a named scene file into a scene in the allocator's records and a hash of the file's bytes.
 * ReadSceneFile opens the file, has ReadSceneStream read the records, then goes back to the start
 * for the hash. ReadSceneStream has no console and hands its error text back; ReadSceneFile prints
 * it. The caller gets a scene with its hash, or null after a message.
 */
#include "dos/scene_input.h"

#include <new>
#include <vector>

#include "core/scene_text/text_form.h"
#include "dos/scene_hash.h"

SCENE* ReadSceneStream(RecordAllocator& allocator, std::FILE* stream, const std::string& name,
                       std::string* message) {
    return static_cast<SCENE*>(
        ReadFileOfKind(allocator, stream, name, SceneFileKind::Scene, message));
}

SCENE* ReadSceneFile(Console& console, RecordAllocator& allocator, const std::string& name,
                     std::uint64_t* hash, const SceneStreamOpener& through) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        console.Print("Could not open '%s'.\n", name.c_str());
        return nullptr;
    }
    console.Print("Reading '%s'.\n", name.c_str());
    // The stream uses this memory until it is closed, so the buffer must outlive the fclose on
    // each way out. setvbuf has to come before the first read.
    std::vector<char> buffer;
    try {
        buffer.resize(SCENE_FILE_BUFFER);
        std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    } catch (const std::bad_alloc&) {
        // The stream's own buffer does as well, only slower.
    }
    std::FILE* source = through ? through(file) : file;
    if (source == nullptr) {
        std::fclose(file);
        console.Print("Not enough memory to read '%s'.\n", name.c_str());
        return nullptr;
    }
    std::string message;
    SCENE* scene = ReadSceneStream(allocator, source, name, &message);
    // Only a separate stream from the opener is closed here; the file itself is still needed for
    // the hash and is closed after it.
    if (source != file) std::fclose(source);
    // Read from the file itself, so a read error is told as the scene reader meets it; then
    // hashed from its start.
    const bool hashed =
        scene != nullptr && std::fseek(file, 0, SEEK_SET) == 0 && HashFileBytes(file, hash);
    std::fclose(file);
    if (scene == nullptr) {
        console.Print("%s\n", message.c_str());
        return nullptr;
    }
    // A scene without its hash is not handed out: its records go back to the allocator first.
    if (!hashed) {
        ReleaseScene(allocator, scene);
        console.Print("Could not read '%s' again.\n", name.c_str());
        return nullptr;
    }
    console.Print("OK.\n");
    return scene;
}
