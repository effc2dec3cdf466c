/*
 * Builds two small scenes in memory and writes them out as scene files, and helps tests examine
 * the pictures made from them. The TGA helpers assume an 18-byte header and then 3 bytes a pixel,
 * bottom row first. ReadWithPillow gets an independent reading by handing the picture to a Python
 * child, which passes pixels and text back through two files in the test's folder. Failures come
 * back as values (read left false, or -1), so the caller has to check them.
 */
#include "dos/dos_test_support.h"

#include <cstdio>
#include <regex>

#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"

void WriteEmptyScene(const std::string& path) {
    HeapAllocator alloc;
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    lumo_test::WriteSceneFile(path, scene);
    ReleaseScene(alloc, scene);
}

void WriteSphereScene(const std::string& path) {
    HeapAllocator alloc;
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);

    ED_OBJ* sphere = CreateInList<ED_OBJ>(alloc, &scene->objects, nullptr);
    SetObjectDefaults(sphere, TYPE_SPHERE);
    sphere->size = VECTOR{40.0, 40.0, 40.0};
    TEX* tex = CreateInList<TEX>(alloc, &sphere->tex, nullptr);
    SetTexDefaults(tex);
    COL* col = CreateInList<COL>(alloc, &tex->cols, nullptr);
    SetColDefaults(col, 0.5);

    // A light's colour is the colour of its first layer.
    ED_OBJ* light = CreateInList<ED_OBJ>(alloc, &scene->lights, nullptr);
    SetObjectDefaults(light, TYPE_LIGHT);
    light->pos = VECTOR{-100.0, 100.0, -100.0};
    TEX* glow = CreateInList<TEX>(alloc, &light->tex, nullptr);
    SetTexDefaults(glow);
    COL* white = CreateInList<COL>(alloc, &glow->cols, nullptr);
    SetColDefaults(white, 0.5);
    white->r = white->g = white->b = 300.0;

    lumo_test::WriteSceneFile(path, scene);
    ReleaseScene(alloc, scene);
}

// The cast makes the product a size_t one, not an int one. For 64 x 30000 it gives 18 + 5760000 =
// 5760018.
std::size_t TgaBytes(int w, int h) { return 18 + 3 * static_cast<std::size_t>(w) * h; }

// The indexing is unchecked, so tga must hold at least TgaBytes(w, h) bytes; bytes after the rows
// are ignored.
lumo_test::Bytes TopDownRgb(const lumo_test::Bytes& tga, int w, int h) {
    lumo_test::Bytes rgb;
    for (int j = 0; j < h; ++j) {
        const std::size_t row = 18 + 3 * static_cast<std::size_t>(w) * (h - 1 - j);
        for (int i = 0; i < w; ++i) {
            const std::size_t p = row + 3 * static_cast<std::size_t>(i);
            // The file stores blue, green, red; reading the three bytes backwards gives red,
            // green, blue.
            rgb.insert(rgb.end(), {tga[p + 2], tga[p + 1], tga[p]});
        }
    }
    return rgb;
}

PillowPicture ReadWithPillow(const std::string& path, const lumo_test::TempDir& dir) {
    // The names are fixed, so a second call with the same dir overwrites the files of the first.
    const std::string raw = dir.Path("pillow.rgb");
    const std::string info = dir.Path("pillow.txt");
    const lumo_test::Finished python =
        lumo_test::RunProgram({"/usr/bin/python3", "-c",
                               "import sys\n"
                               "from PIL import Image\n"
                               "image = Image.open(sys.argv[1])\n"
                               "image.load()\n"
                               "open(sys.argv[2], 'wb').write(image.convert('RGB').tobytes())\n"
                               "with open(sys.argv[3], 'w', encoding='utf-8') as info:\n"
                               "    info.write('%d %d\\n' % image.size)\n"
                               "    for key, text in getattr(image, 'text', {}).items():\n"
                               "        info.write(key + '\\t' + text + '\\n')\n",
                               path, raw, info});
    PillowPicture picture;
    // A picture Pillow cannot load raises an exception in the script, which makes Python exit with
    // a nonzero status.
    if (python.status != 0) {
        return picture;
    }
    picture.rgb = lumo_test::ReadBytes(raw);
    const lumo_test::Bytes bytes = lumo_test::ReadBytes(info);
    const std::string text(bytes.begin(), bytes.end());
    if (std::sscanf(text.c_str(), "%d %d", &picture.width, &picture.height) != 2) {
        return picture;
    }
    // One "key<tab>text" line a text chunk after the size line.
    for (std::size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size();) {
        // at rests on the newline before the line being read. In "4 3\nA\tb\n" at is 3 and end is
        // 7, so the line is the 3 characters from 4. Without a last newline, end is npos: substr
        // then takes the rest and the loop ends.
        const std::size_t end = text.find('\n', at + 1);
        const std::string line = text.substr(at + 1, end - at - 1);
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            picture.texts[line.substr(0, tab)] = line.substr(tab + 1);
        }
        at = end;
    }
    picture.read = true;
    return picture;
}

int StoppedLines(const std::string& out) {
    std::smatch match;
    if (!std::regex_search(out, match, std::regex("Stopped: ([0-9]+) of [0-9]+ lines finished"))) {
        // -1 keeps "no such line" apart from a run stopped with 0 lines finished.
        return -1;
    }
    return std::stoi(match[1]);
}
