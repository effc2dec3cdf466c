// The sample scenes. The camera sits at (0, 0, -100) looking along +z unless a scene moves it;
// y is up. The aspect ratio 1.0 suits pictures shown with square pixels.

#include "samples/sample_scenes.h"

#include <cstdio>

#include "core/scene/scene_file.h"
#include "samples/sample_builder.h"

namespace {

constexpr double SQUARE_PIXELS = 1.0;

// A floor of cream and slate tiles, ten units wide.
ED_OBJ* TiledFloor(SampleBuilder& b, SCENE* scene, double height) {
    ED_OBJ* floor = b.Plane(&scene->objects, {0, height, 0}, {0, 1, 0});
    TEX* tiles = floor->tex;
    tiles->func = FUNC_CHESS;
    tiles->size = {10, 10, 10};
    b.Colours(tiles, {{0.0, 60, 70, 95}, {1.0, 235, 225, 200}});
    return floor;
}

// A far wall of dusky clouds.
void CloudWall(SampleBuilder& b, SCENE* scene) {
    ED_OBJ* wall = b.Plane(&scene->objects, {0, 0, 250}, {0, 0, -1});
    wall->tex->func = FUNC_TURBULENCE;
    wall->tex->size = {40, 25, 40};
    wall->tex->pos = {300, 300, 0};  // off the noise's mirror axes
    wall->tex->ambient = 0.7;
    b.Colours(wall->tex, {{0.0, 40, 50, 90}, {1.0, 150, 150, 190}});
}

// A wall behind the camera, never seen directly, for the mirrors to show.
void SkyBehind(SampleBuilder& b, SCENE* scene) {
    ED_OBJ* sky = b.Plane(&scene->objects, {0, 0, -250}, {0, 0, 1});
    sky->tex->func = FUNC_NOISE;
    sky->tex->size = {15, 15, 15};
    sky->tex->ambient = 0.6;
    b.Colours(sky->tex, {{0.0, 30, 60, 140}, {1.0, 200, 220, 255}});
}

// Spheres and planes with textures, a cavity cut with AND NOT, a mirror, a transparent
// sphere and coloured lights.
SCENE* Demo(RecordAllocator& alloc) {
    SampleBuilder b(alloc);
    SCENE* scene = b.NewScene({0, 15, -100}, {8, 0, 0}, SQUARE_PIXELS);
    TiledFloor(b, scene, -20);
    SkyBehind(b, scene);

    // Back wall of turbulent marble.
    ED_OBJ* wall = b.Plane(&scene->objects, {0, 0, 150}, {0, 0, -1});
    wall->tex->func = FUNC_TURBULENCE;
    wall->tex->size = {12, 12, 12};
    // Noise is mirror-symmetric about the texture axes: keep them out of the picture.
    wall->tex->pos = {150, 150, 0};
    b.Colours(wall->tex, {{0.0, 40, 30, 60}, {0.6, 120, 90, 140}, {1.0, 230, 210, 240}});

    // A wooden ball with a bite taken out of it.
    ED_OBJ* wood = b.Sphere(&scene->objects, {0, -4, 40}, 16);
    wood->tex->func = FUNC_WOOD | DIST_TURB;
    wood->tex->size = {1.2, 1.2, 1.2};
    wood->tex->rot = {70, 20, 0};
    wood->tex->dist_size = {6, 6, 6};
    wood->tex->dist_factor = 0.15;
    wood->tex->turb_depth = 8;
    b.Colours(wood->tex, {{0.0, 110, 60, 25}, {0.7, 190, 120, 60}, {1.0, 225, 170, 100}});
    // The wall of the bite shows the layer of the ball that cuts it.
    ED_OBJ* bite = b.AndNot(wood, TYPE_SPHERE, {-9, 6, 28}, {11, 11, 11});
    bite->tex->func = FUNC_WOOD;
    bite->tex->size = {0.8, 0.8, 0.8};
    b.Colours(bite->tex, {{0.0, 200, 140, 80}, {1.0, 245, 205, 150}});

    // A mirror ball.
    ED_OBJ* mirror = b.Sphere(&scene->objects, {-32, -8, 25}, 12);
    mirror->tex->reflection = 0.85;
    mirror->tex->diffuse = 0.2;
    mirror->tex->phong = 0.6;
    b.Colours(mirror->tex, {{0.5, 40, 40, 50}});

    // A glass ball, mostly transparent, with a little reflection.
    ED_OBJ* glass = b.Sphere(&scene->objects, {30, -10, 15}, 10);
    glass->tex->reflection = 0.15;
    glass->tex->phong = 0.8;
    b.Colours(glass->tex, {{0.5, 170, 230, 240, 190}});

    b.Light(scene, {-70, 90, -60}, {170, 160, 140});
    b.Light(scene, {80, 50, -30}, {40, 60, 150});
    b.Light(scene, {10, 10, -20}, {60, 20, 10});
    return scene;
}

// The colour functions on a row of balls, the normal modifiers on a second row.
SCENE* Textures(RecordAllocator& alloc) {
    SampleBuilder b(alloc);
    SCENE* scene = b.NewScene({0, 0, -100}, {0, 0, 0}, SQUARE_PIXELS);
    ED_OBJ* wall = b.Plane(&scene->objects, {0, 0, 60}, {0, 0, -1});
    b.Colours(wall->tex, {{0.5, 70, 75, 90}});
    const double r = 8;
    struct Ball {
        std::uint16_t func;
        double scale;
    };
    const Ball top[] = {
        {FUNC_CHESS, 3}, {FUNC_STRIPES, 1}, {FUNC_WOOD, 0.8}, {FUNC_SINE, 0.8}, {FUNC_CHESS1, 3}};
    const Ball bottom[] = {{FUNC_NOISE, 2},
                           {FUNC_TURBULENCE, 5},
                           {FUNC_MANDELBROT, 4},
                           {FUNC_DNOISE, 2},
                           {FUNC_WAVES, 3}};
    for (int i = 0; i < 5; ++i) {
        for (int row = 0; row < 2; ++row) {
            const Ball& ball = row == 0 ? top[i] : bottom[i];
            ED_OBJ* s = b.Sphere(&scene->objects, {-40.0 + 20 * i, row == 0 ? 11.0 : -11.0, 20}, r);
            TEX* t = s->tex;
            t->func = ball.func;
            t->size = {ball.scale, ball.scale, ball.scale};
            if (ball.func == FUNC_MANDELBROT) {
                // The set lies in the texture x-z plane: turn it to face the camera and
                // centre its interesting part.
                t->rot = {90, 0, 0};
                t->pos = {-3, 0, 0};
            }
            if (ball.func == FUNC_SINE) {
                // Shells around the point of the ball nearest the camera; around its centre
                // the surface would lie on one shell.
                t->pos = {0, 0, r};
            }
            if (ball.func == FUNC_DNOISE || ball.func == FUNC_WAVES) {
                b.Colours(t, {{0.5, 200, 200, 220}});
            } else {
                b.Colours(t, {{0.0, 20, 40, 120}, {1.0, 250, 230, 120}});
            }
        }
    }
    b.Light(scene, {-60, 80, -80}, {150, 150, 150});
    b.Light(scene, {60, -20, -60}, {50, 50, 70});
    return scene;
}

// A ball hollowed out by a second ball, and a block of stone with a ball cut out of its
// corner, on a tiled floor.
SCENE* Cavity(RecordAllocator& alloc) {
    SampleBuilder b(alloc);
    SCENE* scene = b.NewScene({0, 20, -100}, {10, 0, 0}, SQUARE_PIXELS);
    TiledFloor(b, scene, -18);
    CloudWall(b, scene);
    ED_OBJ* ball = b.Sphere(&scene->objects, {-18, 0, 30}, 18);
    b.Colours(ball->tex, {{0.5, 220, 80, 60}});
    b.AndNot(ball, TYPE_SPHERE, {-26, 8, 18}, {14, 14, 14});
    ED_OBJ* inner = ball->operands;
    // The cavity wall shows the layer of the ball that cuts it.
    inner->tex->func = FUNC_CHESS;
    inner->tex->size = {3, 3, 3};
    b.Colours(inner->tex, {{0.0, 250, 240, 200}, {1.0, 200, 60, 40}});

    ED_OBJ* stone = b.Sphere(&scene->objects, {24, -2, 30}, 16);
    stone->tex->func = FUNC_NOISE;
    stone->tex->size = {2, 2, 2};
    b.Colours(stone->tex, {{0.0, 90, 90, 100}, {1.0, 200, 200, 190}});
    // Cut away the front upper part: the plane's inside is the side its normal points away
    // from. The cut face is lit as the plane's back, so its layer glows by its own ambient.
    ED_OBJ* cut = b.AndNot(stone, TYPE_PLANE, {24, 2, 26}, {0, -1, 1});
    cut->tex->func = FUNC_NOISE;
    cut->tex->size = {1, 1, 1};
    cut->tex->ambient = 0.8;
    b.Colours(cut->tex, {{0.0, 150, 140, 130}, {1.0, 240, 235, 220}});
    b.Light(scene, {-50, 90, -70}, {160, 155, 150});
    b.Light(scene, {70, 40, -40}, {60, 60, 80});
    return scene;
}

// Mirror balls in front of a mirror wall.
SCENE* Mirrors(RecordAllocator& alloc) {
    SampleBuilder b(alloc);
    SCENE* scene = b.NewScene({0, 12, -100}, {6, 0, 0}, SQUARE_PIXELS);
    TiledFloor(b, scene, -15);
    SkyBehind(b, scene);
    ED_OBJ* wall = b.Plane(&scene->objects, {0, 0, 90}, {0, 0, -1});
    wall->tex->reflection = 0.9;
    b.Colours(wall->tex, {{0.5, 20, 20, 30}});
    const VECTOR colours[] = {{200, 60, 60}, {60, 200, 80}, {70, 90, 220}};
    for (int i = 0; i < 3; ++i) {
        ED_OBJ* ball = b.Sphere(&scene->objects, {-30.0 + 30 * i, -3, 30}, 12);
        ball->tex->reflection = 0.6;
        ball->tex->phong = 0.6;
        b.Colours(ball->tex, {{0.5, colours[i].x, colours[i].y, colours[i].z}});
    }
    b.Light(scene, {-40, 80, -60}, {150, 150, 150});
    b.Light(scene, {60, 30, -20}, {80, 60, 40});
    return scene;
}

// Transparent balls of several clearness over stripes.
SCENE* Glass(RecordAllocator& alloc) {
    SampleBuilder b(alloc);
    SCENE* scene = b.NewScene({0, 10, -100}, {5, 0, 0}, SQUARE_PIXELS);
    ED_OBJ* floor = b.Plane(&scene->objects, {0, -15, 0}, {0, 1, 0});
    floor->tex->func = FUNC_STRIPES;
    floor->tex->size = {2, 2, 2};
    b.Colours(floor->tex, {{0.0, 30, 30, 40}, {1.0, 230, 220, 180}});
    ED_OBJ* back = b.Plane(&scene->objects, {0, 0, 120}, {0, 0, -1});
    back->tex->func = FUNC_CHESS1;
    back->tex->size = {12, 12, 12};
    b.Colours(back->tex, {{0.0, 40, 60, 90}, {1.0, 200, 120, 60}});
    const double clearness[] = {120, 190, 240};
    const VECTOR tint[] = {{240, 140, 140}, {150, 240, 160}, {160, 190, 255}};
    for (int i = 0; i < 3; ++i) {
        ED_OBJ* ball = b.Sphere(&scene->objects, {-28.0 + 28 * i, -3, 25}, 12);
        ball->tex->reflection = 0.1;
        ball->tex->phong = 0.7;
        b.Colours(ball->tex, {{0.5, tint[i].x, tint[i].y, tint[i].z, clearness[i]}});
    }
    b.Light(scene, {-50, 80, -60}, {160, 160, 150});
    b.Light(scene, {40, 20, -40}, {50, 50, 60});
    return scene;
}

// A general quadric (a hyperboloid of one sheet, cut to a finite height) and a tube
// limited to the inside of a ball.
SCENE* Quadrics(RecordAllocator& alloc) {
    SampleBuilder b(alloc);
    SCENE* scene = b.NewScene({0, 20, -100}, {10, 0, 0}, SQUARE_PIXELS);
    TiledFloor(b, scene, -20);
    CloudWall(b, scene);
    // x^2 - y^2 / 4 + z^2 = 64: a waisted tower around the y axis.
    ED_OBJ* tower =
        b.Quadric(&scene->objects, {-20, 0, 40}, Coefficients(1, -0.25, 1, 0, 0, 0, 0, 0, 0, -64));
    tower->tex->func = FUNC_STRIPES;
    tower->tex->size = {1.5, 1.5, 1.5};
    b.Colours(tower->tex, {{0.0, 200, 80, 40}, {1.0, 240, 220, 160}});
    b.AndNot(tower, TYPE_PLANE, {-20, 18, 40}, {0, -1, 0});  // nothing above y = 18

    // A tube along X, visible only inside a ball: a pipe with round ends.
    ED_OBJ* pipe = b.Tube(&scene->objects, {22, -8, 30}, 6, 6);
    pipe->tex->func = FUNC_STRIPES;
    pipe->tex->size = {1, 1, 1};
    pipe->tex->phong = 0.6;
    b.Colours(pipe->tex, {{0.0, 60, 110, 200}, {1.0, 200, 220, 250}});
    b.And(pipe, TYPE_SPHERE, {22, -8, 30}, {18, 18, 18});
    b.Light(scene, {-40, 90, -70}, {160, 160, 160});
    b.Light(scene, {70, 40, -30}, {70, 60, 50});
    return scene;
}

}  // namespace

const std::vector<SampleScene>& SampleScenes() {
    static const std::vector<SampleScene> samples = {
        {"demo.sc", "textured spheres and planes, a cavity, a mirror, glass, coloured lights",
         &Demo},
        {"textures.sc", "every texture function on its own ball", &Textures},
        {"cavity.sc", "objects cut open with AND NOT", &Cavity},
        {"mirrors.sc", "mirror balls before a mirror wall", &Mirrors},
        {"glass.sc", "transparent balls of several clearness", &Glass},
        {"quadric.sc", "a general quadric and a tube limited with AND", &Quadrics},
    };
    return samples;
}

bool WriteSampleFiles(const std::string& directory, std::string* message) {
    HeapAllocator alloc;
    for (const SampleScene& sample : SampleScenes()) {
        const std::string path = directory + "/" + sample.fileName;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            if (message != nullptr) *message = "Could not create '" + path + "'.";
            return false;
        }
        SCENE* scene = sample.build(alloc);
        SceneFileError error;
        bool written = WriteScene(file, scene, &error);
        if (std::fclose(file) != 0 && written) {
            written = false;
            error = {SceneFileStatus::WriteError, 0};
        }
        ReleaseScene(alloc, scene);
        if (!written) {
            if (message != nullptr) *message = DescribeSceneFileError(error, path);
            return false;
        }
    }
    return true;
}
