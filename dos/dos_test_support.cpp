#include "dos/dos_test_support.h"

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
