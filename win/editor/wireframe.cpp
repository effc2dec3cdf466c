#include "win/editor/wireframe.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "core/engine/vector.h"
#include "win/editor/line_list.h"
#include "win/editor/wireframe_geometry.h"
#include "win/workbench.h"

namespace {

// A record counts as marked for its pen when any bit of its flags word is set.
bool PenMarked(const ED_OBJ& object) { return object.flags != 0; }

POINT Device(ScreenOffset s) { return {DeviceUnit(s.sx), DeviceUnit(s.sy)}; }

// The device offsets of the view-space segment va-vb as the editor draws it (see
// ProjectSegment).
bool ProjectViewSegment(const ViewProjection& view, VECTOR a, VECTOR b, ScreenOffset* p1,
                        ScreenOffset* p2) {
    if (view.Perspective()) {
        if (!ClipSegmentZ(&a, &b)) return false;
        a.z += DEPTH_OFFSET;
        b.z += DEPTH_OFFSET;
    }
    *p1 = view.Project(a);
    *p2 = view.Project(b);
    return true;
}

// Gathers outlines through one editor's view as lines per pen, with the arithmetic of
// ProjectSegment for every line. All points of an outline are turned through the view, and
// projected as they show when no clip moves them, before its lines are gathered: the points of
// a run are shared by the lines that meet there, and the divisions of the projection, one
// independent of the next, overlap. A painter reads records and writes only its own lists, so
// painters of one view can work side by side.
class Painter {
  public:
    Painter(const EDITSTATE& state, LineList& lines) : state_(state), view_(state), lines_(lines) {}

    void Pen(HPEN pen) { lines_.Select(pen); }
    const LineList& Lines() const { return lines_; }

    void DrawOutline(const Outline& outline) {
        const std::size_t n = outline.points.size();
        views_.resize(n);
        device_.resize(n);
        view_.TransformAll(outline.points.data(), views_.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            VECTOR v = views_[i];
            if (view_.Perspective()) v.z += DEPTH_OFFSET;
            device_[i] = Device(view_.Project(v));
        }
        std::size_t first = 0;
        for (int count : outline.runs) {
            for (std::size_t k = first + 1; k < first + count; ++k) Segment(k - 1, k);
            first += count;
        }
    }
    // The outline that `make` adds to the painter's own buffer, drawn.
    template <class Make>
    void Draw(Make make) {
        outline_.Clear();
        make(outline_);
        DrawOutline(outline_);
    }

    void Marker(VECTOR p, WORD flags) {
        const WorkbenchResources& wb = Workbench();
        Pen(flags != 0 ? wb.hpenWhite : wb.hpenMarked);
        Draw([&](Outline& o) { MarkerOutline(o, p); });
    }

    void Object(const ED_OBJ& object) {
        switch (TypeCode(object.type)) {
            case TYPE_SPHERE:
                Draw([&](Outline& o) { SphereOutline(o, object.pos, object.size.x); });
                break;
            case TYPE_PLANE:
                // The outline follows the rotation only; the normal is not used for it.
                Draw([&](Outline& o) { GridSquareOutline(o, object.pos, object.rot); });
                break;
            case TYPE_TUBE:
                Draw([&](Outline& o) { TubeOutline(o, object.pos, object.rot, object.size); });
                break;
            default:  // quadrics, lights and unknown codes have no outline
                break;
        }
        Marker(object.pos, object.flags);
    }

    // A top-level object with its first-level operands and linked objects, each with the pen
    // of its role.
    void TopLevel(const ED_OBJ& o) {
        const WorkbenchResources& wb = Workbench();
        Pen(PenMarked(o) ? wb.hpenMarked : wb.hpenObject);
        Object(o);
        for (const ED_OBJ* x = o.operands; x; x = x->next) {
            Pen(PenMarked(*x)             ? wb.hpenMarked
                : (x->type & OP_AND) != 0 ? wb.hpenAndOperand
                                          : wb.hpenOperand);
            Object(*x);
        }
        for (const ED_OBJ* x = o.linked; x; x = x->next) {
            Pen(PenMarked(*x) ? wb.hpenMarked : wb.hpenOperand);
            Object(*x);
        }
    }

    void Camera() {
        if (!state_.scene) return;
        Draw([&](Outline& o) { CameraOutline(o, state_.scene->cam_pos, state_.scene->cam_rot); });
    }

  private:
    // The line between points a and b of the outline being drawn.
    void Segment(std::size_t a, std::size_t b) {
        // In front of the eye both ends show where they project; otherwise the clip decides.
        const VECTOR& va = views_[a];
        const VECTOR& vb = views_[b];
        if (!view_.Perspective() || (va.z > 0 && vb.z > 0)) {
            lines_.Add(device_[a], device_[b]);
            return;
        }
        ScreenOffset p1, p2;
        if (ProjectViewSegment(view_, va, vb, &p1, &p2)) lines_.Add(Device(p1), Device(p2));
    }

    const EDITSTATE& state_;
    const ViewProjection view_;
    LineList& lines_;
    Outline outline_;
    std::vector<VECTOR> views_;  // the outline's points in view space
    std::vector<POINT> device_;  // and where they show unclipped
};

// Gathers what `paint` draws and draws it into dc.
template <class Paint>
void PaintInto(const EDITSTATE& state, HDC dc, Paint paint) {
    LineList lines;
    Painter painter(state, lines);
    paint(painter);
    lines.Draw(dc);
}

// Top-level objects per painter below which a second painter does not pay for its thread.
constexpr std::size_t OBJECTS_PER_PART = 500;
constexpr unsigned MAX_PARTS = 8;
constexpr std::size_t KEPT_BYTES = std::size_t(32) << 20;

}  // namespace

bool ProjectSegment(const EDITSTATE& state, VECTOR a, VECTOR b, ScreenOffset* p1,
                    ScreenOffset* p2) {
    const ViewProjection view(state);
    return ProjectViewSegment(view, view.Transform(a), view.Transform(b), p1, p2);
}

void DrawLine3D(const EDITSTATE& state, HDC dc, VECTOR a, VECTOR b) {
    PaintInto(state, dc, [&](Painter& p) { p.Draw([&](Outline& o) { o.Line(a, b); }); });
}

void DrawGridSquare(const EDITSTATE& state, HDC dc, VECTOR p, VECTOR r) {
    PaintInto(state, dc,
              [&](Painter& paint) { paint.Draw([&](Outline& o) { GridSquareOutline(o, p, r); }); });
}

void DrawSphere(const EDITSTATE& state, HDC dc, VECTOR p, double radius) {
    PaintInto(state, dc, [&](Painter& paint) {
        paint.Draw([&](Outline& o) { SphereOutline(o, p, radius); });
    });
}

void DrawTube(const EDITSTATE& state, HDC dc, VECTOR p, VECTOR r, VECTOR size) {
    PaintInto(state, dc,
              [&](Painter& paint) { paint.Draw([&](Outline& o) { TubeOutline(o, p, r, size); }); });
}

void DrawLight(const EDITSTATE& state, HDC dc, VECTOR p) {
    PaintInto(state, dc,
              [&](Painter& paint) { paint.Draw([&](Outline& o) { LightOutline(o, p); }); });
}

void DrawCamera(const EDITSTATE& state, HDC dc) {
    PaintInto(state, dc, [](Painter& paint) { paint.Camera(); });
}

void DrawMarker(const EDITSTATE& state, HDC dc, VECTOR p, WORD flags) {
    PaintInto(state, dc, [&](Painter& paint) { paint.Marker(p, flags); });
}

void DrawObject(const EDITSTATE& state, HDC dc, const ED_OBJ& object) {
    PaintInto(state, dc, [&](Painter& paint) { paint.Object(object); });
}

void DrawScene(const EDITSTATE& state, HDC dc) {
    if (!state.scene) return;
    // The top-level objects are gathered in consecutive parts side by side and drawn part
    // after part, so the picture is the one a single pass draws, whatever the number of parts.
    std::vector<const ED_OBJ*> objects;
    for (const ED_OBJ* o = state.scene->objects; o; o = o->next) objects.push_back(o);
    const std::size_t parts = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), MAX_PARTS), 1,
        std::max<std::size_t>(1, objects.size() / OBJECTS_PER_PART));
    // The lists keep their memory from one paint to the next, up to KEPT_BYTES: the lines of
    // a big scene take megabytes, which the system would otherwise hand out afresh, page by
    // page, for every paint. Paints never run inside one another, so one set serves all.
    static std::vector<LineList> kept(MAX_PARTS);
    std::vector<Painter> painters;
    for (std::size_t part = 0; part < parts; ++part) {
        kept[part].Clear();
        painters.emplace_back(state, kept[part]);
    }
    auto gather = [&](std::size_t part) {
        const std::size_t from = objects.size() * part / parts;
        const std::size_t to = objects.size() * (part + 1) / parts;
        for (std::size_t i = from; i < to; ++i) painters[part].TopLevel(*objects[i]);
    };
    std::vector<std::thread> helpers;
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(gather, part);
        } catch (const std::system_error&) {
            gather(part);  // no thread to be had: this part is gathered here
        }
    }
    gather(0);
    for (std::thread& helper : helpers) helper.join();
    for (const Painter& painter : painters) painter.Lines().Draw(dc);
    std::size_t keptBytes = 0;
    for (const LineList& lines : kept) keptBytes += lines.Capacity();
    if (keptBytes > KEPT_BYTES) std::fill(kept.begin(), kept.end(), LineList());

    const WorkbenchResources& wb = Workbench();
    PaintInto(state, dc, [&](Painter& paint) {
        for (const ED_OBJ* l = state.scene->lights; l; l = l->next) {
            paint.Pen(PenMarked(*l) ? wb.hpenWhite : wb.hpenLight);
            paint.Draw([&](Outline& o) { LightOutline(o, l->pos); });
        }
        paint.Pen(wb.hpenWhite);
        paint.Camera();
    });
}
