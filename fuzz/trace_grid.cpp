/*
 * Traces each ray of the grid twice and appends a line to the caller's list for every pair of
 * colours that differ in a bit. The three entry points for lone records build a ShellScene on the
 * stack, hang the lent record in it by pointer and pass it to TraceScene, which does all the
 * tracing. The shell therefore has to live until TraceScene returns, and the scene's object list
 * must be set before that call, because the index is built from it.
 */
#include "fuzz/trace_grid.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/engine/noise.h"
#include "core/engine/object_index.h"
#include "core/engine/trace.h"
#include "core/engine/vector.h"
#include "core/picture/colour_bytes.h"
#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"

namespace {

// Compares bit patterns because == would take 0.0 and -0.0 as equal and a NaN as different from
// itself. Here the two zeros differ, and NaNs of the same bits match.
bool SameBits(VECTOR a, VECTOR b) {
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
           std::bit_cast<std::uint64_t>(a.z) == std::bit_cast<std::uint64_t>(b.z);
}

std::string Text(VECTOR v) {
    // The longest %.17g text of a double has 24 characters, so 3 x 24, 6 of punctuation and the
    // closing null make 79.
    char text[96];
    std::snprintf(text, sizeof text, "(%.17g, %.17g, %.17g)", v.x, v.y, v.z);
    return text;
}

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
    // Also links the ball into the scene. TraceObject doesn't call it, so its object stands there
    // without the ball.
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

void TraceScene(SCENE* scene, Faults* faults) {
    // The lattice never changes once filled; every harness run uses the same one.
    static const bool filled = (FillLattice(), true);
    (void)filled;
    const ObjectIndex index(scene->objects);
    const SceneTracer tracer(scene, &index);
    for (int j = 0; j < TRACE_GRID_HEIGHT; ++j) {
        for (int i = 0; i < TRACE_GRID_WIDTH; ++i) {
            // Offsets count from the middle of the grid: i - 2 runs from -2 to 1, and 1 - j from 1
            // down to -1.
            const RAY ray = CameraRay(i - TRACE_GRID_WIDTH / 2, TRACE_GRID_HEIGHT / 2 - j,
                                      TRACE_GRID_WIDTH, scene);
            const VECTOR plain = Trace(ray, 0, {scene});
            const VECTOR indexed = Trace(ray, 0, tracer.context());
            // The result is dropped; the call is there to run the conversion on whatever colour
            // came out.
            ColourToBGR(plain);
            if (!SameBits(plain, indexed)) {
                faults->push_back("ray " + std::to_string(i) + ", " + std::to_string(j) +
                                  ": the index gives " + Text(indexed) +
                                  " where the plain search gives " + Text(plain));
            }
        }
    }
}

void TraceObject(ED_OBJ* object, Faults* faults) {
    ShellScene shell;
    shell.scene()->objects = object;
    TraceScene(shell.scene(), faults);
}

void TraceTextureList(TEX* first, Faults* faults) {
    ShellScene shell;
    shell.ball()->tex = first;
    TraceScene(shell.scene(), faults);
}

void TraceColourList(COL* first, Faults* faults) {
    ShellScene shell;
    shell.ball();
    // Stripes across the ball show the table at many values.
    shell.layer()->func = FUNC_STRIPES;
    shell.layer()->cols = first;
    TraceScene(shell.scene(), faults);
}
