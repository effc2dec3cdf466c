/*
 * Builds the starting inputs for the fuzzed readers: sample files as they stand, records written
 * out again from those samples and from a scene built in code, stopped and complete pictures, and
 * argument lists. MakeSeeds drives it and passes one SeedSet through all the steps. The set turns
 * records into bytes through in-memory files and drops what is empty or already held for that
 * reader. Seeds hold bytes, not records, so a scene can be released once its seeds are added.
 * Allocation and release have to go through the same allocator.
 */
#include "fuzz/seeds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "core/picture/png_file.h"
#include "core/picture/tga_extension.h"
#include "core/picture/tga_header.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "core/scene/scene_file.h"
#include "core/scene_text/scene_text.h"
#include "fuzz/memory_file.h"
#include "fuzz/program_checks.h"
#include "win/dialogs/new_layer.h"
#include "win/editor/links.h"
#include "win/new_records.h"
#include "win/record_alloc.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A failed write gives empty bytes, even if part of the output was made, and Add then drops them.
// A record that a writer refuses thus leaves no seed and raises no error.
template <class Write>
Bytes Written(Write write) {
    Bytes bytes;
    return WriteInMemory(write, &bytes) ? bytes : Bytes{};
}

// Gathers seeds, dropping files a reader already has. Every structure goes in as the binary
// file of its kind and as text in both styles (YAML and JSON).
class SeedSet {
  public:
    // The key is the reader and the bytes, not the name, so of two equal inputs the first keeps
    // its name. The same bytes may still serve two readers. The insert copies the bytes into the
    // key, which leaves them free to be moved into the seed afterwards.
    void Add(const std::string& reader, const std::string& name, Bytes bytes) {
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
        // One counter runs through both lists and the recursion below them, so no two objects of a
        // call share a number.
        int count = 0;
        for (const ED_OBJ* list : {scene.objects, scene.lights}) {
            AddObjects(stem, list, &count);
        }
    }

    // Moves the list out while seen_ stays filled, so this is the last call on a set.
    std::vector<Seed> Take() { return std::move(seeds_); }

  private:
    template <class Write>
    void AddText(const std::string& name, Write write) {
        for (const SceneTextStyle style : {SceneTextStyle::Yaml, SceneTextStyle::Json}) {
            std::string text;
            // Each style stands alone: when one is refused, the other can still become a seed.
            if (write(style, &text)) {
                Add("text", name + (style == SceneTextStyle::Yaml ? ".yaml" : ".json"),
                    Bytes(text.begin(), text.end()));
            }
        }
    }

    // Numbers an object before what hangs below it, and that before its next sibling. With one
    // linked object under the first of two, the first is 0, the linked one 1 and the second 2.
    void AddObjects(const std::string& stem, const ED_OBJ* first, int* count) {
        for (const ED_OBJ* object = first; object != nullptr; object = object->next) {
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
            // The layer number also advances past layers without colours, so it is the position in
            // the list: if only the second layer has a table, its name ends in -1.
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

// A file that cannot be opened gives empty bytes, which Add drops.
Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a short workbench session leaves: "&New", one object of every kind inserted, the tube
// ANDed into the sphere, the plane AND NOTed out of the quadric, a second layer and two more
// stops on the sphere.
SCENE* WorkbenchScene() {
    RecordAllocator& alloc = RecordAlloc();
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    ED_OBJ* sphere = NewObject(&scene->objects, TYPE_SPHERE);
    ED_OBJ* quadric = NewObject(&scene->objects, TYPE_QUADRIC);
    NewObject(&scene->objects, TYPE_PLANE)->flags |= FLAG_MARKED;
    // Linked before the tube is made and marked, so the plane is the only object this function has
    // marked by now.
    LinkMarkedTo(scene, quadric, LinkKind::AndNot);
    NewObject(&scene->objects, TYPE_TUBE)->flags |= FLAG_MARKED;
    LinkMarkedTo(scene, sphere, LinkKind::And);
    NewObject(&scene->lights, TYPE_LIGHT);
    Link(&sphere->tex, sphere->tex, MakeNewLayer());
    InsertStop(&sphere->tex->cols, 0.1);
    InsertStop(&sphere->tex->cols, 0.9);
    return scene;
}

// Pictures of the continued run as lumo leaves them: stopped TGAs and PNGs with the run's
// record, a TGA cut short without one, and complete ones.
void AddContinueSeeds(SeedSet& seeds) {
    const PictureRecord& run = CONTINUED_RUN;
    // Three bytes a pixel: the run's 8 pixels make rows of 24 bytes.
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(run.width);
    const TgaHeaderBytes header =
        TgaHeader(static_cast<std::uint16_t>(run.width), static_cast<std::uint16_t>(run.height));
    const auto tga = [&](int rows) {
        Bytes bytes(header.begin(), header.end());
        // The values wrap at 256, so byte 37 is 259 - 256 = 3.
        for (std::size_t i = 0; i < rowBytes * rows; ++i)
            bytes.push_back(static_cast<std::uint8_t>(i * 7));
        return bytes;
    };
    // Of the run's 6 rows: none, some, and all but one.
    for (const int finished : {0, 2, 5}) {
        PictureRecord stopped = run;
        stopped.finishedLines = finished;
        Bytes bytes = tga(finished);
        // Unfinished rows are filled with zeros to the full picture size. With 2 rows finished, 48
        // bytes of pixels are followed by 96 zeros. This comes before the tail is made, because
        // TgaTail is given the size of the file up to that point.
        bytes.resize(TGA_HEADER_SIZE + rowBytes * run.height, 0);
        const std::vector<std::uint8_t> tail =
            TgaTail(stopped, static_cast<std::uint32_t>(bytes.size()));
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        seeds.Add("continue", "stopped-" + std::to_string(finished) + ".tga", bytes);

        PngPicture picture;
        picture.width = run.width;
        picture.height = run.height;
        picture.rgb.assign(rowBytes * run.height, 0);
        // Finished rows lie at the end of this buffer, whereas the TGA has them first. With 2
        // finished, the filled bytes run from 24 * 4 = 96 to 143.
        for (std::size_t i = rowBytes * (run.height - finished); i < picture.rgb.size(); ++i) {
            picture.rgb[i] = static_cast<std::uint8_t>(i * 5);
        }
        picture.texts = RecordTexts(stopped);
        seeds.Add("continue", "stopped-" + std::to_string(finished) + ".png",
                  Written([&](std::FILE* f) { return WritePng(f, picture); }));
    }
    // Header and three rows only, with neither padding nor tail. The complete picture below has no
    // tail either.
    seeds.Add("continue", "cut.tga", tga(3));
    seeds.Add("continue", "complete.tga", tga(run.height));
}

// Command lines as users give them, each argument ended by a zero byte.
void AddCommandLineSeeds(SeedSet& seeds) {
    // The null ends a row for the loop below, so a row of 8 has space for at most seven arguments.
    const char* const lines[][8] = {
        {"demo.sc", nullptr},
        {"demo.sc", "-x640", "-y480", "-odemo.tga", nullptr},
        {"glass.sc", "-x1920", "-y1080", "-s3", "-oglass.png", "-c", nullptr},
        {"mirrors.sc", "-d", "-j4", "-a1.25", nullptr},
        {"-x100", "-x200", "a.sc", "-j1", "-s16", nullptr},
    };
    int n = 0;
    for (const auto& line : lines) {
        Bytes bytes;
        for (const char* const* arg = line; *arg != nullptr; ++arg) {
            // Copies the characters without their terminator; the zero is added next, after the
            // last argument too. "demo.sc" alone gives 8 bytes.
            bytes.insert(bytes.end(), *arg, *arg + std::strlen(*arg));
            bytes.push_back(0);
        }
        seeds.Add("command_line", "line-" + std::to_string(n++), bytes);
    }
}

}  // namespace

std::vector<Seed> MakeSeeds(const std::string& samplesDir) {
    SeedSet seeds;
    std::vector<std::filesystem::path> samples;
    for (const auto& entry : std::filesystem::directory_iterator(samplesDir)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".sc" || extension == ".yaml") samples.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting keeps the order of seeds stable, and with it which
    // name survives among equal inputs.
    std::sort(samples.begin(), samples.end());
    for (const std::filesystem::path& path : samples) {
        const std::string stem = path.stem().string();
        // The committed files as they are; the text ones keep their comments.
        if (path.extension() == ".yaml") {
            seeds.Add("text", stem + ".yaml", FileBytes(path));
            continue;
        }
        // Added before parsing, so the raw bytes are kept even if the sample cannot be read. If
        // AddScene later writes identical bytes, Add drops the second copy.
        seeds.Add("scene", stem + ".sc", FileBytes(path));
        HeapAllocator alloc;
        std::FILE* file = std::fopen(path.string().c_str(), "rb");
        if (file == nullptr) continue;
        SceneFileError error;
        SCENE* scene = ReadScene(alloc, file, &error);
        std::fclose(file);
        if (scene == nullptr) continue;
        seeds.AddScene(stem, *scene);
        seeds.AddParts(stem, *scene);
        ReleaseScene(alloc, scene);
    }

    SCENE* session = WorkbenchScene();
    seeds.AddScene("workbench", *session);
    seeds.AddParts("workbench", *session);
    // WorkbenchScene takes its scene from RecordAlloc, so it goes back there and not to a
    // HeapAllocator like the samples.
    ReleaseScene(RecordAlloc(), session);
    // A local record that no allocator handed out, hence no ReleaseScene for it.
    SCENE empty;
    SetSceneDefaults(&empty);
    seeds.AddScene("empty", empty);
    AddContinueSeeds(seeds);
    AddCommandLineSeeds(seeds);
    return seeds.Take();
}
