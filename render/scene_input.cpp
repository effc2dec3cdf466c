#include "render/scene_input.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/scene/scene_file.h"
#include "core/scene/scene_images.h"
#include "core/scene_text/text_form.h"
#include "render/file_hash_thread.h"
#include "render/read_ahead.h"
#include "render/scene_hash.h"

namespace {

// A regular file of at least this many bytes is a large one.
constexpr off_t LARGE_SCENE_FILE = off_t{4} << 20;

// Whether the stream hashes the bytes it passes on, or they are hashed aside (of a large
// regular file, whose bytes a thread of its own reads and hashes at the same time).
enum class Hashing { AsRead, Aside };

// The file as the reader takes it: a stream over the file whose every byte read is hashed as
// it passes, so the scene is read and hashed in one pass and the hash is of the bytes read
// (the reader's and those its buffer took ahead of it).
class HashedReading {
  public:
    HashedReading(std::FILE* file, Hashing hashing) : file_(file), hashing_(hashing) {
        stream_ = fopencookie(this, "rb", cookie_io_functions_t{Read, nullptr, nullptr, nullptr});
    }
    ~HashedReading() {
        if (stream_ != nullptr) {
            std::fclose(stream_);  // leaves the file open
        }
    }
    HashedReading(const HashedReading&) = delete;
    HashedReading& operator=(const HashedReading&) = delete;

    std::FILE* stream() const { return stream_; }

    // The bytes the reader left behind, taken into the hash: a file holds a known number of
    // them, so its hash is of all its bytes, whatever follows the scene. A pipe or a device
    // may never end, and its hash is of what the reader took. False on a read error.
    bool HashRest() {
        if (hashing_ == Hashing::Aside) {
            return true;
        }
        struct stat info {};
        if (fstat(fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) {
            return !std::ferror(file_);
        }
        char buffer[1 << 16];
        while (std::fread(buffer, 1, sizeof buffer, stream_) > 0) {
        }
        return !std::ferror(stream_) && !std::ferror(file_);
    }

    std::uint64_t hash() const { return hash_.Value(); }

  private:
    static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
        auto* self = static_cast<HashedReading*>(cookie);
        const std::size_t n = std::fread(buffer, 1, size, self->file_);
        if (self->hashing_ == Hashing::AsRead) {
            self->hash_.Add(reinterpret_cast<const std::uint8_t*>(buffer), n);
        }
        return n == 0 && std::ferror(self->file_) ? -1 : static_cast<ssize_t>(n);
    }

    std::FILE* file_;
    Hashing hashing_;
    std::FILE* stream_ = nullptr;
    SceneHash hash_;
};

// The scene from a stream over the open file, hashed as read or aside; through, when given,
// makes the stream the scene is read from. *hashed tells whether the bytes the reader left
// were hashed too (always, when hashed aside).
SCENE* ReadThroughStream(RecordAllocator& allocator, std::FILE* file, const std::string& name,
                         Hashing hashing, const SceneStreamOpener& through, std::string* message,
                         std::uint64_t* hash, bool* hashed) {
    // Read from the file itself, so a read error is told as the scene reader meets it.
    HashedReading reading(file, hashing);
    std::vector<char> buffer;
    std::FILE* source = nullptr;
    if (reading.stream() != nullptr) {
        try {
            buffer.resize(SCENE_FILE_BUFFER);
            std::setvbuf(reading.stream(), buffer.data(), _IOFBF, buffer.size());
        } catch (const std::bad_alloc&) {
            // The stream's own buffer does as well, only slower.
        }
        source = through ? through(reading.stream()) : reading.stream();
    }
    if (source == nullptr) {
        *message = "Not enough memory to read '" + name + "'.";
        return nullptr;
    }
    SCENE* scene = ReadSceneStream(allocator, source, name, message);
    if (source != reading.stream()) std::fclose(source);
    *hashed = scene != nullptr && reading.HashRest();
    *hash = reading.hash();
    return scene;
}

}  // namespace

SCENE* ReadSceneStream(RecordAllocator& allocator, std::FILE* stream, const std::string& name,
                       std::string* message) {
    return static_cast<SCENE*>(
        ReadFileOfKind(allocator, stream, name, SceneFileKind::Scene, message));
}

SCENE* ReadSceneFile(Console& console, RecordAllocator& allocator, const std::string& name,
                     std::uint64_t* hash, const SceneStreamOpener& through,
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
    struct stat info {};
    // A large regular file is hashed, and read when binary, on threads of their own, and its
    // records' memory is made ready ahead; for a small one that costs more than it saves.
    const bool large = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
                       info.st_size >= LARGE_SCENE_FILE;
    // Every record of a binary file takes 1.1 to 1.5 times its stored bytes in memory; those of
    // a text file may take any multiple of its bytes.
    const bool expected = large && !IsTextFileName(name);
    if (expected) {
        const auto bytes = static_cast<std::size_t>(info.st_size);
        allocator.Expect(bytes + bytes / 2);
    }
    std::string message;
    SCENE* scene = nullptr;
    bool hashed = false;
    {
        FileHashThread hashingAside;
        const Hashing hashing =
            large && hashingAside.Start(fileno(file)) ? Hashing::Aside : Hashing::AsRead;
        // A binary file that only this program reads is read ahead on a thread of its own.
        ReadAheadSource ahead;
        if (hashing == Hashing::Aside && !through &&
            FormOfFile(name, file) == SceneFileForm::Binary && ahead.Start(fileno(file))) {
            SceneFileError error;
            scene = ReadSceneImages(allocator, ahead, 0, &error);
            if (scene == nullptr) message = DescribeSceneFileError(error, name);
            hashed = scene != nullptr;
        } else {
            scene =
                ReadThroughStream(allocator, file, name, hashing, through, &message, hash, &hashed);
        }
        if (expected) {
            allocator.ExpectNoMore();
        }
        if (hashed && hashing == Hashing::Aside) {
            hashed = hashingAside.Finish(hash);
        }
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
