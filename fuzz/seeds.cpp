/*
 * Makes the starting inputs of the fuzzed readers from the sample files as they stand, from the
 * scenes read out of the binary samples, and from two scenes built in code. Scenes are written
 * whole and then, except for the empty one, part by part. Everything passes through SeedSet, which
 * drops empty and repeated inputs. Seeds hold bytes and no records, so a scene can be released as
 * soon as it has been added.
 */
#include "fuzz/seeds.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "core/scene/scene_file.h"
#include "core/scene_text/scene_text.h"
#include "fuzz/memory_file.h"
#include "win/dialogs/new_layer.h"
#include "win/editor/links.h"
#include "win/new_records.h"
#include "win/record_alloc.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Empty bytes stand for a failed write. Add drops them, so a structure that its writer refuses
// gives no seed and no error.
template <class Write>
Bytes Written(Write write) {
    Bytes bytes;
    return WriteInMemory(write, &bytes) ? bytes : Bytes{};
}

// Gathers seeds, dropping files a reader already has. Every structure goes in as the binary
// file of its kind and as text in both styles (YAML and JSON).
class SeedSet {
  public:
    void Add(const std::string& reader, const std::string& name, Bytes bytes) {
        // The key is the reader with the bytes: two readers may share the same content, but one
        // reader gets it once, under the first name. The set takes a copy, which leaves bytes free
        // to be moved into the seed below.
        if (bytes.empty() || !seen_.insert({reader, bytes}).second) return;
        seeds_.push_back(Seed{reader, name, std::move(bytes)});
    }

    void AddScene(const std::string& name, const SCENE& scene) {
        Add("scene", name + ".sc", Written([&](std::FILE* f) { return WriteScene(f, &scene); }));
        AddText(name, [&](SceneTextStyle style, std::string* text) {
            return WriteSceneText(scene, style, text, nullptr);
        });
    }

    // The scene's parts, as the workbench saves them one by one.
    void AddParts(const std::string& stem, const SCENE& scene) {
        // One count runs through objects, lights and all that hangs from them, so no two objects
        // of a stem share a name.
        int count = 0;
        for (const ED_OBJ* list : {scene.objects, scene.lights}) {
            AddObjects(stem, list, &count);
        }
    }

    // Moves the seeds out, so it is to be called last.
    std::vector<Seed> Take() { return std::move(seeds_); }

  private:
    template <class Write>
    void AddText(const std::string& name, Write write) {
        for (const SceneTextStyle style : {SceneTextStyle::Yaml, SceneTextStyle::Json}) {
            std::string text;
            if (write(style, &text)) {
                Add("text", name + (style == SceneTextStyle::Yaml ? ".yaml" : ".json"),
                    Bytes(text.begin(), text.end()));
            }
        }
    }

    void AddObjects(const std::string& stem, const ED_OBJ* first, int* count) {
        for (const ED_OBJ* object = first; object != nullptr; object = object->next) {
            // Numbers follow the walk, depth first. If the first object has one linked object and
            // a neighbour in its list, they become stem-0, stem-1 and stem-2, with the linked one
            // second.
            const std::string name = stem + "-" + std::to_string((*count)++);
            Add("object", name + ".ob",
                Written([&](std::FILE* f) { return WriteObject(f, object); }));
            AddText(name + "-object", [&](SceneTextStyle style, std::string* text) {
                return WriteObjectText(*object, style, text, nullptr);
            });
            if (object->tex != nullptr) {
                Add("texture", name + ".tx",
                    Written([&](std::FILE* f) { return WriteTextureList(f, object->tex); }));
                AddText(name + "-textures", [&](SceneTextStyle style, std::string* text) {
                    return WriteTextureListText(object->tex, style, text, nullptr);
                });
            }
            int layer = 0;
            // The layer number also advances past layers without colours, so it stays the place in
            // the list: a table on the second layer alone is named name-1.
            for (const TEX* tex = object->tex; tex != nullptr; tex = tex->next, ++layer) {
                if (tex->cols == nullptr) continue;
                const std::string table = name + "-" + std::to_string(layer);
                Add("colour", table + ".co",
                    Written([&](std::FILE* f) { return WriteColourList(f, tex->cols); }));
                AddText(table + "-colours", [&](SceneTextStyle style, std::string* text) {
                    return WriteColourListText(tex->cols, style, text, nullptr);
                });
            }
            AddObjects(stem, object->linked, count);
            AddObjects(stem, object->operands, count);
        }
    }

    std::vector<Seed> seeds_;
    std::set<std::pair<std::string, Bytes>> seen_;
};

// A file that cannot be opened gives empty bytes, which Add drops. Binary mode keeps line ends as
// they are on disk.
Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a short workbench session leaves: "&New", one object of every kind inserted, the tube
// ANDed into the sphere, the plane AND NOTed out of the quadric, a second layer and two more
// stops on the sphere.
SCENE* WorkbenchScene() {
    // The records come from RecordAlloc(), so the caller must release the scene through it too.
    RecordAllocator& alloc = RecordAlloc();
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    ED_OBJ* sphere = NewObject(&scene->objects, TYPE_SPHERE);
    ED_OBJ* quadric = NewObject(&scene->objects, TYPE_QUADRIC);
    // LinkMarkedTo works on marked objects, so each one is marked and linked before the next is
    // made: the plane goes to the quadric, then the tube to the sphere.
    NewObject(&scene->objects, TYPE_PLANE)->flags |= FLAG_MARKED;
    LinkMarkedTo(scene, quadric, LinkKind::AndNot);
    NewObject(&scene->objects, TYPE_TUBE)->flags |= FLAG_MARKED;
    LinkMarkedTo(scene, sphere, LinkKind::And);
    NewObject(&scene->lights, TYPE_LIGHT);
    Link(&sphere->tex, sphere->tex, MakeNewLayer());
    // sphere->tex is read again after the new layer is linked, so both stops go to whichever layer
    // now heads the list.
    InsertStop(&sphere->tex->cols, 0.1);
    InsertStop(&sphere->tex->cols, 0.9);
    return scene;
}

}  // namespace

std::vector<Seed> MakeSeeds(const std::string& samplesDir) {
    SeedSet seeds;
    std::vector<std::filesystem::path> samples;
    for (const auto& entry : std::filesystem::directory_iterator(samplesDir)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".sc" || extension == ".yaml") samples.push_back(entry.path());
    }
    // A directory is listed in no fixed order. Sorting gives the same seeds in the same order on
    // each run, and the same name to whichever of two equal files is kept.
    std::sort(samples.begin(), samples.end());
    for (const std::filesystem::path& path : samples) {
        const std::string stem = path.stem().string();
        // The committed files as they are; the text ones keep their comments.
        if (path.extension() == ".yaml") {
            seeds.Add("text", stem + ".yaml", FileBytes(path));
            continue;
        }
        // Added before it is read, so a sample that does not load as a scene is still a seed. If
        // the rewritten scene has the same bytes, AddScene's binary copy is dropped.
        seeds.Add("scene", stem + ".sc", FileBytes(path));
        HeapAllocator alloc;
        std::FILE* file = std::fopen(path.string().c_str(), "rb");
        if (file == nullptr) continue;
        SceneFileError error;
        SCENE* scene = ReadScene(alloc, file, &error);
        std::fclose(file);
        // The reason in error is not used: a sample without a scene has no parts to add, so the
        // next one is taken.
        if (scene == nullptr) continue;
        seeds.AddScene(stem, *scene);
        seeds.AddParts(stem, *scene);
        // Released through the allocator that ReadScene was given, and only after the parts have
        // been written from the records.
        ReleaseScene(alloc, scene);
    }

    SCENE* session = WorkbenchScene();
    seeds.AddScene("workbench", *session);
    seeds.AddParts("workbench", *session);
    ReleaseScene(RecordAlloc(), session);
    // This scene is a local variable and not a record from an allocator, so it is not handed to
    // ReleaseScene.
    SCENE empty;
    SetSceneDefaults(&empty);
    seeds.AddScene("empty", empty);
    return seeds.Take();
}
