#include "fuzz/reader_checks.h"

#include <cstdio>
#include <cstdlib>

#include "core/scene/record_list.h"
#include "core/scene/scene_file.h"
#include "fuzz/trace_grid.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// How each file kind is read, written, compared, traced and released.
struct SceneKind {
    using Record = SCENE;
    static SCENE* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return ReadScene(alloc, file, error);
    }
    static bool Write(std::FILE* file, const SCENE* scene, SceneFileError* error) {
        return WriteScene(file, scene, error);
    }
    static void Compare(const SCENE* a, const SCENE* b, Faults* faults) {
        CompareScenes(*a, *b, faults);
    }
    static void Trace(SCENE* scene) { TraceScene(scene); }
    static void Release(RecordAllocator& alloc, SCENE* scene) { ReleaseScene(alloc, scene); }
};

struct ObjectKind {
    using Record = ED_OBJ;
    static ED_OBJ* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return ReadObject(alloc, file, error);
    }
    static bool Write(std::FILE* file, const ED_OBJ* object, SceneFileError* error) {
        return WriteObject(file, object, error);
    }
    static void Compare(const ED_OBJ* a, const ED_OBJ* b, Faults* faults) {
        CompareObjects(*a, *b, faults);
    }
    static void Trace(ED_OBJ* object) { TraceObject(object); }
    static void Release(RecordAllocator& alloc, ED_OBJ* object) {
        ReleaseObject(alloc, &object, object);
    }
};

struct TextureKind {
    using Record = TEX;
    static TEX* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return ReadTextureList(alloc, file, error);
    }
    static bool Write(std::FILE* file, const TEX* first, SceneFileError* error) {
        return WriteTextureList(file, first, error);
    }
    static void Compare(const TEX* a, const TEX* b, Faults* faults) {
        CompareTextureLists(a, b, faults);
    }
    static void Trace(TEX* first) { TraceTextureList(first); }
    static void Release(RecordAllocator& alloc, TEX* first) { ReleaseTextureList(alloc, &first); }
};

struct ColourKind {
    using Record = COL;
    static COL* Read(RecordAllocator& alloc, std::FILE* file, SceneFileError* error) {
        return ReadColourList(alloc, file, error);
    }
    static bool Write(std::FILE* file, const COL* first, SceneFileError* error) {
        return WriteColourList(file, first, error);
    }
    static void Compare(const COL* a, const COL* b, Faults* faults) {
        CompareColourLists(a, b, faults);
    }
    static void Trace(COL* first) { TraceColourList(first); }
    static void Release(RecordAllocator& alloc, COL* first) { ReleaseList(alloc, &first); }
};

std::string StatusText(const SceneFileError& error) {
    return "status " + std::to_string(static_cast<int>(error.status)) + " at byte " +
           std::to_string(error.offset);
}

// Reads from the bytes; *taken tells how many the reader consumed.
template <class Kind>
typename Kind::Record* ReadBytes(RecordAllocator& alloc, const std::uint8_t* data, std::size_t size,
                                 SceneFileError* error, long* taken) {
    // An empty input still needs a buffer to stand for it.
    std::uint8_t none = 0;
    void* buffer = size > 0 ? const_cast<std::uint8_t*>(data) : &none;
    std::FILE* file = fmemopen(buffer, size, "rb");
    if (file == nullptr) std::abort();
    typename Kind::Record* record = Kind::Read(alloc, file, error);
    *taken = std::ftell(file);
    std::fclose(file);
    return record;
}

// Writes into memory; false (with *error) when the writer refuses or fails.
template <class Kind>
bool WriteBytes(const typename Kind::Record* record, Bytes* bytes, SceneFileError* error) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    if (file == nullptr) std::abort();
    const bool ok = Kind::Write(file, record, error);
    std::fclose(file);
    bytes->assign(buffer, buffer + size);
    std::free(buffer);
    return ok;
}

// Writes what was read and reads it back.
template <class Kind>
void CheckRoundTrip(const typename Kind::Record* read, long taken, Faults* faults) {
    Bytes written;
    SceneFileError error;
    if (!WriteBytes<Kind>(read, &written, &error)) {
        faults->push_back("what was read is not written: " + StatusText(error));
        return;
    }
    if (static_cast<long>(written.size()) != taken) {
        faults->push_back("the reader took " + std::to_string(taken) + " bytes, the writer wrote " +
                          std::to_string(written.size()));
    }
    HeapAllocator alloc;
    long takenBack = 0;
    typename Kind::Record* back =
        ReadBytes<Kind>(alloc, written.data(), written.size(), &error, &takenBack);
    if (back == nullptr) {
        faults->push_back("what was written is not read back: " + StatusText(error));
        return;
    }
    if (takenBack != static_cast<long>(written.size())) {
        faults->push_back("reading back took " + std::to_string(takenBack) + " of " +
                          std::to_string(written.size()) + " bytes");
    }
    Kind::Compare(read, back, faults);
    Kind::Release(alloc, back);
    if (alloc.live() != 0) {
        faults->push_back("releasing what was read back left " + std::to_string(alloc.live()) +
                          " records");
    }
}

template <class Kind>
CheckResult CheckFile(const std::uint8_t* data, std::size_t size) {
    CheckResult result;
    HeapAllocator alloc;
    SceneFileError error;
    long taken = 0;
    typename Kind::Record* read = ReadBytes<Kind>(alloc, data, size, &error, &taken);
    if (read == nullptr) {
        if (error.status == SceneFileStatus::Ok) {
            result.faults.push_back("nothing was read, and no reason given");
        }
        // The user is told why, with the file's name.
        if (DescribeSceneFileError(error, "input.file").find("'input.file'") == std::string::npos) {
            result.faults.push_back("the reason does not name the file: " + StatusText(error));
        }
        if (error.offset < 0 || error.offset > static_cast<long>(size)) {
            result.faults.push_back("the reason names a byte outside the file: " +
                                    StatusText(error));
        }
        if (alloc.live() != 0) {
            result.faults.push_back("a failed read left " + std::to_string(alloc.live()) +
                                    " records");
        }
        return result;
    }
    result.read = true;
    CheckRoundTrip<Kind>(read, taken, &result.faults);
    Kind::Trace(read);
    Kind::Release(alloc, read);
    if (alloc.live() != 0) {
        result.faults.push_back("releasing what was read left " + std::to_string(alloc.live()) +
                                " records");
    }
    return result;
}

}  // namespace

CheckResult CheckSceneFile(const std::uint8_t* data, std::size_t size) {
    return CheckFile<SceneKind>(data, size);
}
CheckResult CheckObjectFile(const std::uint8_t* data, std::size_t size) {
    return CheckFile<ObjectKind>(data, size);
}
CheckResult CheckTextureFile(const std::uint8_t* data, std::size_t size) {
    return CheckFile<TextureKind>(data, size);
}
CheckResult CheckColourFile(const std::uint8_t* data, std::size_t size) {
    return CheckFile<ColourKind>(data, size);
}

const std::vector<FuzzedReader>& FuzzedReaders() {
    static const std::vector<FuzzedReader> readers = {
        {"scene", CheckSceneFile},
        {"object", CheckObjectFile},
        {"texture", CheckTextureFile},
        {"colour", CheckColourFile},
    };
    return readers;
}

const FuzzedReader* FindFuzzedReader(const std::string& name) {
    for (const FuzzedReader& reader : FuzzedReaders()) {
        if (name == reader.name) return &reader;
    }
    return nullptr;
}
