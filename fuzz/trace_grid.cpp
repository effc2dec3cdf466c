#include "fuzz/trace_grid.h"

#include "core/engine/noise.h"
#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/picture/colour_bytes.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"

namespace {

// A scene of the default camera, one white light and, when asked, a ball of radius 40 at the
// origin whose first layer is the default one; the lent records are taken back before the
// scene goes.
class ShellScene {
  public:
    ShellScene() {
        SetSceneDefaults(&scene_);
        SetObjectDefaults(&light_, TYPE_LIGHT);
        light_.pos = VECTOR{-100.0, 100.0, -100.0};
        SetTexDefaults(&glow_);
        SetColDefaults(&white_, 0.5);
        glow_.cols = &white_;
        light_.tex = &glow_;
        scene_.lights = &light_;
        SetObjectDefaults(&ball_, TYPE_SPHERE);
        ball_.size = VECTOR{40.0, 40.0, 40.0};
        SetTexDefaults(&layer_);
        SetColDefaults(&stop_, 0.5);
        layer_.cols = &stop_;
        ball_.tex = &layer_;
    }

    SCENE* scene() { return &scene_; }
    ED_OBJ* ball() {
        scene_.objects = &ball_;
        return &ball_;
    }
    TEX* layer() { return &layer_; }

  private:
    SCENE scene_{};
    ED_OBJ light_{};
    TEX glow_{};
    COL white_{};
    ED_OBJ ball_{};
    TEX layer_{};
    COL stop_{};
};

}  // namespace

void TraceScene(SCENE* scene) {
    // The lattice never changes once filled; every harness run uses the same one.
    static const bool filled = (FillLattice(), true);
    (void)filled;
    for (int j = 0; j < TRACE_GRID_HEIGHT; ++j) {
        for (int i = 0; i < TRACE_GRID_WIDTH; ++i) {
            const RAY ray = CameraRay(i - TRACE_GRID_WIDTH / 2, TRACE_GRID_HEIGHT / 2 - j,
                                      TRACE_GRID_WIDTH, scene);
            ColourToBGR(Trace(ray, 0, {scene}));
        }
    }
}

void TraceObject(ED_OBJ* object) {
    ShellScene shell;
    shell.scene()->objects = object;
    TraceScene(shell.scene());
}

void TraceTextureList(TEX* first) {
    ShellScene shell;
    shell.ball()->tex = first;
    TraceScene(shell.scene());
}

void TraceColourList(COL* first) {
    ShellScene shell;
    shell.ball();
    // Stripes across the ball show the table at many values.
    shell.layer()->func = FUNC_STRIPES;
    shell.layer()->cols = first;
    TraceScene(shell.scene());
}
