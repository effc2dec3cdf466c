#include "scene_tool/scene_tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/scene/message_value.h"
#include "core/scene/object_order.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_file.h"
#include "core/scene_text/text_form.h"

namespace {

constexpr int STATUS_OK = 0;
constexpr int STATUS_FAILED = 255;

constexpr const char* USAGE =
    "usage: lumo-scene text IN        the text form of IN on standard output\n"
    "       lumo-scene binary IN OUT  the binary form of IN into OUT\n"
    "       lumo-scene check FILE     objects, lights, layers and stops of FILE\n"
    "       lumo-scene --help | --version\n"
    "IN or FILE '-' reads standard input; OUT '-' writes standard output.\n";

// The name standing for the standard streams, and how messages name them.
constexpr const char* STANDARD_STREAM = "-";
constexpr const char* STANDARD_INPUT_NAME = "standard input";
constexpr const char* STANDARD_OUTPUT_NAME = "standard output";

struct Streams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

// One file read, of whichever kind and form, with the records released at the end.
class LoadedFile {
  public:
    LoadedFile() = default;
    LoadedFile(const LoadedFile&) = delete;
    LoadedFile& operator=(const LoadedFile&) = delete;
    ~LoadedFile() { Release(); }

    // False after saying why on err. The name "-" reads the input stream in, which is left
    // open.
    bool Load(const std::string& name, std::FILE* in, std::FILE* err) {
        const bool standard = name == STANDARD_STREAM;
        std::FILE* file = standard ? in : std::fopen(name.c_str(), "rb");
        if (file == nullptr) {
            std::fprintf(err, "Could not open %s: %s.\n", QuotedName(name).c_str(),
                         std::strerror(errno));
            return false;
        }
        std::string message;
        shownName_ = standard ? STANDARD_INPUT_NAME : name;
        record_ = ReadAnyFile(alloc_, file, shownName_, &kind_, &message);
        if (!standard) std::fclose(file);
        if (record_ == nullptr) std::fprintf(err, "%s\n", message.c_str());
        return record_ != nullptr;
    }

    SceneFileKind kind() const { return kind_; }
    const void* record() const { return record_; }
    // The file's name as messages give it.
    const std::string& shownName() const { return shownName_; }

    // A binary file holds object lists the other way round from memory (reading reverses
    // them): turned before writing binary, they read back in the order they have now.
    void TurnObjectLists() {
        if (kind_ == SceneFileKind::Scene) ReverseObjectLists(static_cast<SCENE*>(record_));
        if (kind_ == SceneFileKind::Object) ReverseChildLists(static_cast<ED_OBJ*>(record_));
    }

  private:
    void Release() {
        ReleaseRecordOfKind(alloc_, kind_, record_);
        record_ = nullptr;
    }

    HeapAllocator alloc_;
    std::string shownName_;
    SceneFileKind kind_ = SceneFileKind::Scene;
    void* record_ = nullptr;
};

struct Counts {
    long objects = 0;
    long lights = 0;
    long layers = 0;
    long stops = 0;
};

void CountStops(const COL* first, Counts* counts) {
    for (const COL* col = first; col != nullptr; col = col->next) ++counts->stops;
}

void CountLayers(const TEX* first, Counts* counts) {
    for (const TEX* tex = first; tex != nullptr; tex = tex->next) {
        ++counts->layers;
        CountStops(tex->cols, counts);
    }
}

// Every object of the list and below it; the records of a scene's light list count as
// lights. Recursion is bounded by the readers' nesting limit.
void CountObjects(const ED_OBJ* first, long* tally, Counts* counts) {
    for (const ED_OBJ* object = first; object != nullptr; object = object->next) {
        ++*tally;
        CountLayers(object->tex, counts);
        CountObjects(object->linked, &counts->objects, counts);
        CountObjects(object->operands, &counts->objects, counts);
    }
}

Counts CountsOf(const LoadedFile& loaded) {
    Counts counts;
    switch (loaded.kind()) {
        case SceneFileKind::Scene: {
            const auto* scene = static_cast<const SCENE*>(loaded.record());
            CountObjects(scene->objects, &counts.objects, &counts);
            CountObjects(scene->lights, &counts.lights, &counts);
            break;
        }
        case SceneFileKind::Object: {
            ED_OBJ alone = *static_cast<const ED_OBJ*>(loaded.record());
            alone.next = nullptr;
            CountObjects(&alone, &counts.objects, &counts);
            break;
        }
        case SceneFileKind::TextureList:
            CountLayers(static_cast<const TEX*>(loaded.record()), &counts);
            break;
        case SceneFileKind::ColourTable:
            CountStops(static_cast<const COL*>(loaded.record()), &counts);
            break;
    }
    return counts;
}

// The records to the output stream in the form.
int WriteOut(const LoadedFile& loaded, SaveForm form, std::FILE* out, std::FILE* err) {
    std::string message;
    if (!WriteFileOfKind(out, STANDARD_OUTPUT_NAME, form, loaded.kind(), loaded.record(),
                         &message)) {
        std::fprintf(err, "%s\n", message.c_str());
        return STATUS_FAILED;
    }
    return STATUS_OK;
}

// True when both names lead to one existing file (also through links), as lumo judges its
// picture against its scene.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

int Text(const std::string& in, const Streams& streams) {
    LoadedFile loaded;
    if (!loaded.Load(in, streams.in, streams.err)) return STATUS_FAILED;
    return WriteOut(loaded, {SceneFileForm::Text, SceneTextStyle::Yaml}, streams.out, streams.err);
}

int Binary(const std::string& in, const std::string& outName, const Streams& streams) {
    // Writing over the input would put its binary bytes where its source was; and binary
    // bytes under a text name are a file no reader takes, since the name says text.
    std::FILE* err = streams.err;
    if (in != STANDARD_STREAM && outName != STANDARD_STREAM && SameFile(in, outName)) {
        std::fprintf(err, "The output file %s is the input file.\n", QuotedName(outName).c_str());
        return STATUS_FAILED;
    }
    if (IsTextFileName(outName)) {
        std::fprintf(err,
                     "The output file %s has a text name (.yaml, .yml, .json): the binary form "
                     "needs another one, such as .sc.\n",
                     QuotedName(outName).c_str());
        return STATUS_FAILED;
    }
    LoadedFile loaded;
    std::string message;
    if (!loaded.Load(in, streams.in, err)) return STATUS_FAILED;
    loaded.TurnObjectLists();
    const SaveForm binary{SceneFileForm::Binary, SceneTextStyle::Yaml};
    if (outName == STANDARD_STREAM) return WriteOut(loaded, binary, streams.out, err);
    // A file already under the name is replaced only once the new one is complete. Whatever
    // failed, the message says it ("Could not create 'out.sc': Permission denied." for a
    // name that leads to no file that may be written).
    if (SaveFileOfKind(outName, binary, loaded.kind(), loaded.record(), &message) ==
        SaveResult::Saved) {
        return STATUS_OK;
    }
    std::fprintf(err, "%s\n", message.c_str());
    return STATUS_FAILED;
}

int Check(const std::string& name, const Streams& streams) {
    LoadedFile loaded;
    if (!loaded.Load(name, streams.in, streams.err)) return STATUS_FAILED;
    const Counts counts = CountsOf(loaded);
    std::fprintf(streams.out, "%s: objects %ld, lights %ld, layers %ld, stops %ld\n",
                 loaded.shownName().c_str(), counts.objects, counts.lights, counts.layers,
                 counts.stops);
    return STATUS_OK;
}

}  // namespace

int RunSceneTool(int argc, const char* const* argv, std::FILE* out, std::FILE* err, std::FILE* in) {
    const std::string command = argc > 1 ? argv[1] : "--help";
    if (command == "--help" && argc <= 2) {
        std::fprintf(out, "%s", USAGE);
        return STATUS_OK;
    }
    if (command == "--version" && argc == 2) {
        std::fprintf(out, "lumo-scene %s\n", LUMO_VERSION);
        return STATUS_OK;
    }
    const Streams streams{in, out, err};
    if (command == "text" && argc == 3) return Text(argv[2], streams);
    if (command == "binary" && argc == 4) return Binary(argv[2], argv[3], streams);
    if (command == "check" && argc == 3) return Check(argv[2], streams);
    std::fprintf(err, "%s", USAGE);
    return STATUS_FAILED;
}
