#include "fuzz/reader_checks.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "core/scene/record_list.h"
#include "core/scene_text/text_tree_builder.h"
#include "fuzz/file_kinds.h"
#include "fuzz/memory_file.h"
#include "fuzz/program_checks.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string StatusText(const SceneFileError& error) {
    return "status " + std::to_string(static_cast<int>(error.status)) + " at byte " +
           std::to_string(error.offset);
}

// Reads binary records from the bytes; *taken tells how many the reader consumed.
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

// Writes binary records into memory; false (with *error) when the writer refuses or fails.
template <class Kind>
bool WriteBytes(const typename Kind::Record* record, Bytes* bytes, SceneFileError* error) {
    return WriteInMemory([&](std::FILE* file) { return Kind::Write(file, record, error); }, bytes);
}

// Releases the records and checks that the allocator holds none any more; what names them.
template <class Kind>
void ReleaseAll(HeapAllocator& alloc, typename Kind::Record* records, const std::string& what,
                Faults* faults) {
    ReleaseRecordOfKind(alloc, Kind::KIND, records);
    if (alloc.live() != 0) {
        faults->push_back("releasing " + what + " left " + std::to_string(alloc.live()) +
                          " records");
    }
}

// Writes the records as a binary file and reads that back: the writer must take them, the
// reader must take every byte, and the same records must come back. The bytes written; none
// when writing failed.
template <class Kind>
Bytes BinaryRoundTrip(const typename Kind::Record* read, Faults* faults) {
    Bytes written;
    SceneFileError error;
    if (!WriteBytes<Kind>(read, &written, &error)) {
        faults->push_back("what was read is not written: " + StatusText(error));
        return {};
    }
    HeapAllocator alloc;
    long taken = 0;
    typename Kind::Record* back =
        ReadBytes<Kind>(alloc, written.data(), written.size(), &error, &taken);
    if (back == nullptr) {
        faults->push_back("what was written is not read back: " + StatusText(error));
        return written;
    }
    if (taken != static_cast<long>(written.size())) {
        faults->push_back("reading back took " + std::to_string(taken) + " of " +
                          std::to_string(written.size()) + " bytes");
    }
    Kind::Compare(read, back, ReadBack::Binary, faults);
    ReleaseAll<Kind>(alloc, back, "what was read back", faults);
    return written;
}

// Writes the records as text in both styles and reads each back: the same kind and the same
// records, in the same order, must come back.
template <class Kind>
void TextRoundTrips(const typename Kind::Record* read, Faults* faults) {
    for (const SceneTextStyle style : {SceneTextStyle::Yaml, SceneTextStyle::Json}) {
        const std::string styleName = style == SceneTextStyle::Yaml ? "YAML" : "JSON";
        std::string text;
        SceneFileStatus refusal = SceneFileStatus::Ok;
        if (!Kind::WriteText(read, style, &text, &refusal)) {
            faults->push_back("what was read is not written as " + styleName + ": status " +
                              std::to_string(static_cast<int>(refusal)));
            continue;
        }
        HeapAllocator alloc;
        SceneFileKind kind = SceneFileKind::Scene;
        SceneTextError error;
        void* back = ReadAnyText(alloc, text, &kind, &error);
        if (back == nullptr) {
            faults->push_back("the " + styleName + " written is not read back: " +
                              DescribeSceneTextError(error, "written"));
            continue;
        }
        if (kind != Kind::KIND) {
            faults->push_back("the " + styleName + " written reads back as another kind");
            ReleaseRecordOfKind(alloc, kind, back);
            continue;
        }
        auto* same = static_cast<typename Kind::Record*>(back);
        Kind::Compare(read, same, ReadBack::Text, faults);
        ReleaseAll<Kind>(alloc, same, "what was read back", faults);
    }
}

// Traces what was read and releases it; nothing may be left.
template <class Kind>
void TraceAndRelease(HeapAllocator& alloc, typename Kind::Record* read, Faults* faults) {
    Kind::Trace(read, faults);
    ReleaseAll<Kind>(alloc, read, "what was read", faults);
}

// A refused read: a reason the user is told with the file's name, and nothing left.
void CheckRefusal(const std::string& description, const HeapAllocator& alloc, Faults* faults) {
    if (description.find("'input.file'") == std::string::npos &&
        description.find("input.file:") == std::string::npos) {
        faults->push_back("the reason does not name the file: " + description);
    }
    if (alloc.live() != 0) {
        faults->push_back("a failed read left " + std::to_string(alloc.live()) + " records");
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
        if (error.offset < 0 || error.offset > static_cast<long>(size)) {
            result.faults.push_back("the reason names a byte outside the file: " +
                                    StatusText(error));
        }
        CheckRefusal(DescribeSceneFileError(error, "input.file"), alloc, &result.faults);
        return result;
    }
    result.read = true;
    const Bytes written = BinaryRoundTrip<Kind>(read, &result.faults);
    if (!written.empty() && static_cast<long>(written.size()) != taken) {
        result.faults.push_back("the reader took " + std::to_string(taken) +
                                " bytes, the writer wrote " + std::to_string(written.size()));
    }
    TextRoundTrips<Kind>(read, &result.faults);
    TraceAndRelease<Kind>(alloc, read, &result.faults);
    return result;
}

// What a text of one kind delivered: both forms written and read back, traced, released.
template <class Kind>
void CheckTextRecord(HeapAllocator& alloc, void* record, Faults* faults) {
    auto* read = static_cast<typename Kind::Record*>(record);
    TextRoundTrips<Kind>(read, faults);
    BinaryRoundTrip<Kind>(read, faults);
    TraceAndRelease<Kind>(alloc, read, faults);
}

// CheckTextRecord for the one of the kinds the text turned out to be.
template <class... Kinds>
void CheckTextRecordOfKind(SceneFileKind kind, HeapAllocator& alloc, void* record, Faults* faults) {
    ((kind == Kinds::KIND ? CheckTextRecord<Kinds>(alloc, record, faults) : void()), ...);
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

CheckResult CheckTextFile(const std::uint8_t* data, std::size_t size) {
    CheckResult result;
    HeapAllocator alloc;
    SceneFileKind kind = SceneFileKind::Scene;
    SceneTextError error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The fast parsers read whatever they take as the YAML parser reads it.
    const std::string difference = CompareFastParsers(text).difference;
    if (!difference.empty()) result.faults.push_back(difference);
    void* read = ReadAnyText(alloc, text, &kind, &error);
    if (read == nullptr) {
        if (error.status == SceneTextStatus::Ok) {
            result.faults.push_back("nothing was read, and no reason given");
        }
        CheckRefusal(DescribeSceneTextError(error, "input.file"), alloc, &result.faults);
        return result;
    }
    result.read = true;
    CheckTextRecordOfKind<SceneKind, ObjectKind, TextureKind, ColourKind>(kind, alloc, read,
                                                                          &result.faults);
    return result;
}

const std::vector<FuzzedReader>& FuzzedReaders() {
    static const std::vector<FuzzedReader> readers = {
        {"scene", CheckSceneFile},
        {"object", CheckObjectFile},
        {"texture", CheckTextureFile},
        {"colour", CheckColourFile},
        {"text", CheckTextFile},
        {"continue", CheckContinueFile},
        {"command_line", CheckCommandLine},
    };
    return readers;
}

const FuzzedReader* FindFuzzedReader(const std::string& name) {
    for (const FuzzedReader& reader : FuzzedReaders()) {
        if (name == reader.name) return &reader;
    }
    return nullptr;
}
