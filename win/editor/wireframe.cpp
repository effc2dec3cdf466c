#include "win/editor/wireframe.h"

#include "core/engine/vector.h"
#include "win/editor/selection.h"
#include "win/editor/wireframe_geometry.h"
#include "win/workbench.h"

namespace {

void DrawSegments(const EDITSTATE& state, HDC dc, const Segments& segments) {
    for (const Segment& s : segments) DrawLine3D(state, dc, s.a, s.b);
}

// A record counts as marked for its pen when any bit of its flags word is set.
bool PenMarked(const ED_OBJ& object) { return object.flags != 0; }

}  // namespace

bool ProjectSegment(const EDITSTATE& state, VECTOR a, VECTOR b, ScreenOffset* p1,
                    ScreenOffset* p2) {
    a = ViewTransform(state, a);
    b = ViewTransform(state, b);
    if (state.options & OPT_ZDIV) {
        if (!ClipSegmentZ(&a, &b)) return false;
        a.z += DEPTH_OFFSET;
        b.z += DEPTH_OFFSET;
    }
    *p1 = ProjectPoint(state, a);
    *p2 = ProjectPoint(state, b);
    return true;
}

void DrawLine3D(const EDITSTATE& state, HDC dc, VECTOR a, VECTOR b) {
    ScreenOffset p1, p2;
    if (!ProjectSegment(state, a, b, &p1, &p2)) return;
    MoveTo(dc, DeviceUnit(p1.sx), DeviceUnit(p1.sy));
    LineTo(dc, DeviceUnit(p2.sx), DeviceUnit(p2.sy));
}

void DrawGridSquare(const EDITSTATE& state, HDC dc, VECTOR p, VECTOR r) {
    DrawSegments(state, dc, GridSquareSegments(p, r));
}

void DrawSphere(const EDITSTATE& state, HDC dc, VECTOR p, double radius) {
    DrawSegments(state, dc, SphereSegments(p, radius));
}

void DrawTube(const EDITSTATE& state, HDC dc, VECTOR p, VECTOR r, VECTOR size) {
    DrawSegments(state, dc, TubeSegments(p, r, size));
}

void DrawLight(const EDITSTATE& state, HDC dc, VECTOR p) {
    DrawSegments(state, dc, LightSegments(p));
}

void DrawCamera(const EDITSTATE& state, HDC dc) {
    if (!state.scene) return;
    DrawSegments(state, dc, CameraSegments(state.scene->cam_pos, state.scene->cam_rot));
}

void DrawMarker(const EDITSTATE& state, HDC dc, VECTOR p, WORD flags) {
    const WorkbenchResources& wb = Workbench();
    SelectObject(dc, flags != 0 ? wb.hpenWhite : wb.hpenMarked);
    DrawSegments(state, dc, MarkerSegments(p));
}

void DrawObject(const EDITSTATE& state, HDC dc, const ED_OBJ& object) {
    switch (TypeCode(object.type)) {
        case TYPE_SPHERE:
            DrawSphere(state, dc, object.pos, object.size.x);
            break;
        case TYPE_PLANE:
            // The outline follows the rotation only; the normal is not used for it.
            DrawGridSquare(state, dc, object.pos, object.rot);
            break;
        case TYPE_TUBE:
            DrawTube(state, dc, object.pos, object.rot, object.size);
            break;
        default:  // quadrics, lights and unknown codes have no outline
            break;
    }
    DrawMarker(state, dc, object.pos, object.flags);
}

void DrawScene(const EDITSTATE& state, HDC dc) {
    if (!state.scene) return;
    const WorkbenchResources& wb = Workbench();
    for (const ED_OBJ* o = state.scene->objects; o; o = o->next) {
        SelectObject(dc, PenMarked(*o) ? wb.hpenMarked : wb.hpenObject);
        DrawObject(state, dc, *o);
        for (const ED_OBJ* x = o->operands; x; x = x->next) {
            HPEN pen = PenMarked(*x)             ? wb.hpenMarked
                       : (x->type & OP_AND) != 0 ? wb.hpenAndOperand
                                                 : wb.hpenOperand;
            SelectObject(dc, pen);
            DrawObject(state, dc, *x);
        }
        for (const ED_OBJ* x = o->linked; x; x = x->next) {
            SelectObject(dc, PenMarked(*x) ? wb.hpenMarked : wb.hpenOperand);
            DrawObject(state, dc, *x);
        }
    }
    for (const ED_OBJ* l = state.scene->lights; l; l = l->next) {
        SelectObject(dc, PenMarked(*l) ? wb.hpenWhite : wb.hpenLight);
        DrawLight(state, dc, l->pos);
    }
    SelectObject(dc, wb.hpenWhite);
    DrawCamera(state, dc);
}
