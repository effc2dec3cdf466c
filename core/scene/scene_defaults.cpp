/*
 * Fills the fields of a new scene record with starting values by plain assignment. Pointers are
 * overwritten without releasing what they led to, so these belong right after creation, before
 * children are attached.
 */
#include "core/scene/scene_defaults.h"

void SetSceneDefaults(SCENE* scene) {
    scene->cam_pos = {0.0, 0.0, -100.0};
    scene->cam_rot = {0.0, 0.0, 0.0};
    scene->aspect = 1.3;
    scene->objects = nullptr;
    scene->lights = nullptr;
}

void SetTexDefaults(TEX* tex) {
    tex->func = FUNC_MONOCHROME;
    tex->cols = nullptr;
    tex->pos = {0.0, 0.0, 0.0};
    tex->rot = {0.0, 0.0, 0.0};
    tex->size = {1.0, 1.0, 1.0};
    tex->ambient = 0.2;
    tex->diffuse = 0.8;
    tex->wideness = 0.5;
    tex->phong = 0.25;
    tex->ph_wide = 0.06;
    tex->reflection = 0.0;
    tex->refraction = 0.0;
    tex->dist_pos = {0.0, 0.0, 0.0};
    tex->dist_rot = {0.0, 0.0, 0.0};
    tex->dist_size = {1.0, 1.0, 1.0};
    tex->dist_factor = 1.0;
    tex->turb_depth = 20.0;
}

void SetQuadricDefaults(QUADRIC* quadric) {
    quadric->a = 0.0;
    quadric->b = 1.0;
    quadric->c = 1.0;
    quadric->d = 0.0;
    quadric->e = 0.0;
    quadric->f = 0.0;
    quadric->g = 0.0;
    quadric->h = 0.0;
    quadric->j = 0.0;
    // With b = c = 1, the point (5, 1, 0) gives 1 + 0 - 1 = 0 and lies on the surface, whatever
    // its x.
    quadric->k = -1.0;
}

void SetObjectDefaults(ED_OBJ* object, std::uint16_t type) {
    object->linked = nullptr;
    object->operands = nullptr;
    object->quadric = nullptr;
    object->type = type;
    object->pos = {0.0, 0.0, 0.0};
    object->rot = {0.0, 0.0, 0.0};
    // The operator bits are masked off first: a plane stored as 0x1002 gives 0x1002 & 0xCFFF = 2
    // and still gets its normal.
    if (TypeCode(type) == TYPE_PLANE) {
        object->size = {0.0, 1.0, 0.0};
    } else {
        object->size = {1.0, 1.0, 1.0};
    }
    object->tex = nullptr;
    object->t_near = 0.0;
    object->t_far = 0.0;
    object->flags = 0;
}

void SetColDefaults(COL* col, double pos) {
    col->pos = pos;
    col->r = 255.0;
    col->g = 255.0;
    col->b = 255.0;
    col->a = 0.0;
}
