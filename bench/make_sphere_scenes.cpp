// Writes the scenes of the spatial-index benchmarks:
//
//   lumo_make_sphere_scenes [--pov] DIRECTORY [COUNT...]
//
// one file spheres-COUNT.sc per count (default 4 10 100 1000 10000 100000; 4 spheres and the
// floor make the five-object scene; at most 999,999). With --pov, also spheres-COUNT.pov: the
// same scene for POV-Ray 3.7 (bench/compare_povray.sh): the same camera rays, spheres, floor,
// light, colours and mirrors, diffuse and highlight as near as its finish allows.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/sphere_field.h"
#include "core/engine/vector.h"
#include "core/scene/scene_file.h"

namespace {

// Builds the field, writes it in the binary form and reports a failure on stderr. The scene
// belongs to the local allocator and is released on both outcomes once the file is open.
bool WriteField(const std::string& path, int spheres) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "Could not create '%s'.\n", path.c_str());
        return false;
    }
    HeapAllocator alloc;
    SCENE* scene = SphereField(alloc, spheres);
    SceneFileError error;
    bool written = WriteScene(file, scene, &error);
    // Closing flushes what stdio still buffers, so a full disk may show up only here. The close
    // counts as a write error only if WriteScene succeeded; otherwise the error it filled in is
    // the one reported.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = {SceneFileStatus::WriteError, 0};
    }
    ReleaseScene(alloc, scene);
    if (!written) {
        std::fprintf(stderr, "%s\n", DescribeSceneFileError(error, path).c_str());
    }
    return written;
}

// The colour of an object's head stop on POV-Ray's 0..1 scale.
void PovColour(std::FILE* file, const COL* col) {
    // Stops run from 0 to 255, so 127.5 comes out as 0.5. Nothing follows the closing bracket, so
    // callers add their own spacing and braces.
    std::fprintf(file, "rgb <%.6g, %.6g, %.6g>", col->r / 255, col->g / 255, col->b / 255);
}

// Makes the field again from the same count and prints it as POV-Ray text: camera, then lights,
// then objects.
bool WritePov(const std::string& path, int spheres) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::fprintf(stderr, "Could not create '%s'.\n", path.c_str());
        return false;
    }
    HeapAllocator alloc;
    const SCENE* scene = SphereField(alloc, spheres);
    // Lumo's primary ray through (x, y) points along Rotate((x, y * aspect, W)): the picture
    // plane at distance 1 is 1 wide and H / W * aspect high, turned as the camera is turned.
    const ROTATION turn = RotationOf(scene->cam_rot.x, scene->cam_rot.y, scene->cam_rot.z);
    // The camera's axes are the turned unit axes, so direction and right keep length 1 and only up
    // is scaled.
    const VECTOR forward = Rotate(VECTOR{0, 0, 1}, turn);
    const VECTOR right = Rotate(VECTOR{1, 0, 0}, turn);
    const VECTOR up = Rotate(VECTOR{0, 1, 0}, turn);
    std::fprintf(file, "// %d spheres over a tiled floor, one light.\n", spheres);
    std::fprintf(file, "#version 3.7;\nglobal_settings { assumed_gamma 1.0 max_trace_level 10 }\n");
    // POV-Ray works out image_height / image_width when it renders, so one file serves any picture
    // size: at 1920 x 1080 with aspect 1, up is 0.5625 long. Seventeen significant digits carry a
    // double over exactly.
    std::fprintf(file,
                 "camera { perspective location <%.17g, %.17g, %.17g>\n"
                 "  direction <%.17g, %.17g, %.17g>\n  right <%.17g, %.17g, %.17g>\n"
                 "  up <%.17g, %.17g, %.17g> * (image_height / image_width * %.17g) }\n",
                 scene->cam_pos.x, scene->cam_pos.y, scene->cam_pos.z, forward.x, forward.y,
                 forward.z, right.x, right.y, right.z, up.x, up.y, up.z, scene->aspect);
    for (const ED_OBJ* light = scene->lights; light != nullptr; light = light->next) {
        std::fprintf(file, "light_source { <%.17g, %.17g, %.17g> color ", light->pos.x,
                     light->pos.y, light->pos.z);
        // Each light needs a layer with at least one colour stop, as both pointers are followed
        // unchecked.
        PovColour(file, light->tex->cols);
        std::fprintf(file, " }\n");
    }
    for (const ED_OBJ* o = scene->objects; o != nullptr; o = o->next) {
        const TEX* t = o->tex;
        // Any object that is not a plane is written as a sphere, which suits a field of spheres
        // and a floor. Either branch leaves the object's brace open for the finish line below to
        // close.
        if (TypeCode(o->type) == TYPE_PLANE) {
            // The object's size serves as the plane's normal, and the distance 0 puts the plane
            // through the origin.
            std::fprintf(file, "plane { <%.17g, %.17g, %.17g>, 0\n  pigment { checker color ",
                         o->size.x, o->size.y, o->size.z);
            PovColour(file, t->cols);
            std::fprintf(file, " color ");
            // A layer with a single stop repeats it, giving a floor of one colour.
            PovColour(file, t->cols->next != nullptr ? t->cols->next : t->cols);
            std::fprintf(file, " scale %.17g }\n", t->size.x);
        } else {
            std::fprintf(file, "sphere { <%.17g, %.17g, %.17g>, %.17g\n  pigment { color ",
                         o->pos.x, o->pos.y, o->pos.z, o->size.x);
            PovColour(file, t->cols);
            std::fprintf(file, " }\n");
        }
        std::fprintf(file, "  finish { ambient %.6g diffuse %.6g phong %.6g reflection %.6g } }\n",
                     t->ambient, t->diffuse, t->phong, t->reflection);
    }
    const bool written = std::fclose(file) == 0;
    if (!written) {
        std::fprintf(stderr, "Could not write '%s'.\n", path.c_str());
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    // The option is recognised only as the first argument; the directory and counts then move up
    // by one.
    const bool pov = argc > 1 && std::string(argv[1]) == "--pov";
    if (pov) {
        ++first;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: lumo_make_sphere_scenes [--pov] DIRECTORY [COUNT...]\n");
        return 2;
    }
    const std::string directory = argv[first];
    std::vector<int> counts;
    for (int a = first + 1; a < argc; ++a) {
        char* end = nullptr;
        const long count = std::strtol(argv[a], &end, 10);
        // Text after the digits, as in "12x", is refused through end; an empty argument gives 0,
        // and an overflowing one saturates above the limit. All counts are checked before the
        // first file is written.
        if (*end != '\0' || count < 1 || count > 999999) {
            std::fprintf(stderr, "'%s' is not a sphere count from 1 to 999999.\n", argv[a]);
            return 2;
        }
        counts.push_back(static_cast<int>(count));
    }
    if (counts.empty()) {
        counts = {4, 10, 100, 1000, 10000, 100000};
    }
    for (int count : counts) {
        const std::string stem = directory + "/spheres-" + std::to_string(count);
        const std::string path = stem + ".sc";
        // The first failure ends the run with 1, leaving files already written in place; bad
        // arguments end it with 2.
        if (!WriteField(path, count) || (pov && !WritePov(stem + ".pov", count))) {
            return 1;
        }
        std::printf("%s: %d spheres over a tiled floor, one light\n", path.c_str(), count);
    }
    return 0;
}
