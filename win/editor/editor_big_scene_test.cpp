// The editor with big scenes. Its picture is the picture of its wireframes drawn one line at a
// time: every line through ProjectSegment, MoveTo and LineTo, in the scene's order with the
// pen of each record's role, pixel for pixel, in every view. Picking, dragging, deleting and
// inserting work in a scene of 10,000 objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "testing/random_scene.h"
#include "testing/scene_files.h"
#include "testing/workbench/message_boxes.h"
#include "win/editor/editor_test_support.h"
#include "win/editor/paint.h"
#include "win/editor/selection.h"
#include "win/editor/wireframe.h"
#include "win/editor/wireframe_geometry.h"
#include "win/record_alloc.h"
#include "win/resources/lumodlg.h"
#include "win/workbench.h"

namespace {

using EditorBigScene = EditorTest;

// One line at a time, with the pen that is selected.
void LineByLine(const EDITSTATE& state, HDC dc, const Outline& outline) {
    for (const Segment& s : SegmentsOf(outline)) {
        ScreenOffset p1, p2;
        if (!ProjectSegment(state, s.a, s.b, &p1, &p2)) continue;
        MoveTo(dc, DeviceUnit(p1.sx), DeviceUnit(p1.sy));
        LineTo(dc, DeviceUnit(p2.sx), DeviceUnit(p2.sy));
    }
}

void ObjectLineByLine(const EDITSTATE& state, HDC dc, const ED_OBJ& x) {
    Outline outline;
    switch (TypeCode(x.type)) {
        case TYPE_SPHERE:
            SphereOutline(outline, x.pos, x.size.x);
            break;
        case TYPE_PLANE:
            GridSquareOutline(outline, x.pos, x.rot);
            break;
        case TYPE_TUBE:
            TubeOutline(outline, x.pos, x.rot, x.size);
            break;
    }
    LineByLine(state, dc, outline);
    const WorkbenchResources& wb = Workbench();
    SelectObject(dc, x.flags != 0 ? wb.hpenWhite : wb.hpenMarked);
    outline.Clear();
    MarkerOutline(outline, x.pos);
    LineByLine(state, dc, outline);
}

// The editor's drawing area painted one line at a time, into a memory context.
void PaintLineByLine(const EDITSTATE& state, HDC dc) {
    const WorkbenchResources& wb = Workbench();
    const int W = state.area.right, H = state.area.bottom;
    RECT area = {0, 0, W, H};
    FillRect(dc, &area, wb.hbrEditor);
    SetViewportOrg(dc, W / 2, H / 2);
    SelectObject(dc, wb.hpenGrid);
    Outline outline;
    if (state.options & OPT_GRID) {
        for (const GridFace& face : GRID_BOX) GridSquareOutline(outline, face.pos, face.rot);
        LineByLine(state, dc, outline);
    }
    for (const ED_OBJ* o = state.scene->objects; o; o = o->next) {
        SelectObject(dc, o->flags ? wb.hpenMarked : wb.hpenObject);
        ObjectLineByLine(state, dc, *o);
        for (const ED_OBJ* x = o->operands; x; x = x->next) {
            SelectObject(dc, x->flags             ? wb.hpenMarked
                             : (x->type & OP_AND) ? wb.hpenAndOperand
                                                  : wb.hpenOperand);
            ObjectLineByLine(state, dc, *x);
        }
        for (const ED_OBJ* x = o->linked; x; x = x->next) {
            SelectObject(dc, x->flags ? wb.hpenMarked : wb.hpenOperand);
            ObjectLineByLine(state, dc, *x);
        }
    }
    for (const ED_OBJ* l = state.scene->lights; l; l = l->next) {
        SelectObject(dc, l->flags ? wb.hpenWhite : wb.hpenLight);
        outline.Clear();
        LightOutline(outline, l->pos);
        LineByLine(state, dc, outline);
    }
    SelectObject(dc, wb.hpenWhite);
    outline.Clear();
    CameraOutline(outline, state.scene->cam_pos, state.scene->cam_rot);
    LineByLine(state, dc, outline);
    SetViewportOrg(dc, 0, 0);
}

struct View {
    const char* name;
    VECTOR rot, pos;
    WORD options;
};

TEST_F(EditorBigScene, BigScenesShowWhatLineByLineDrawingShows) {
    const View views[] = {
        {"XY", {0, 0, 0}, {0, 0, -200}, OPT_ZDIV | OPT_DBLBUF},
        {"ZY with the grid", {0, 90, 0}, {0, 0, -200}, OPT_ZDIV | OPT_GRID | OPT_DBLBUF},
        {"XZ", {90, 0, 0}, {0, 0, -200}, OPT_ZDIV | OPT_DBLBUF},
        {"turned", {30, -40, 10}, {10, -20, -250}, OPT_ZDIV | OPT_GRID | OPT_DBLBUF},
        {"turned, parallel", {30, -40, 10}, {10, -20, -250}, OPT_GRID | OPT_DBLBUF},
        // The eye inside the scene: many lines are clipped at the eye plane.
        {"close, on the window", {-20, 15, 5}, {5, 5, -60}, OPT_ZDIV | OPT_GRID},
    };
    struct Scene {
        const char* name;
        int objects;
        SceneMix mix;
        unsigned seed;
    };
    // The many spheres are gathered in parts side by side.
    const Scene scenes[] = {{"every kind, sparse", 40, SceneMix::AllKinds, 3},
                            {"every kind, dense", 400, SceneMix::AllKinds, 5},
                            {"spheres", 3000, SceneMix::Spheres, 7}};
    HeapAllocator heap;
    EDITSTATE& state = State();
    SCENE* own = state.scene;
    const int W = state.area.right, H = state.area.bottom;
    HDC windowDc = GetDC(editor);
    HDC dc = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, W, H);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldPen = SelectObject(dc, Workbench().hpenGrid);
    for (const Scene& s : scenes) {
        state.scene = RandomScene(heap, s.objects, s.seed, s.mix);
        ASSERT_NE(state.scene, nullptr);
        for (const View& v : views) {
            SCOPED_TRACE(std::string(s.name) + ", " + v.name);
            state.viewRot = v.rot;
            state.viewPos = v.pos;
            state.options = v.options;
            SendMessage(editor, WM_PAINT, 0, 0);
            PaintLineByLine(state, dc);
            int differ = 0, shown = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const COLORREF want = GetPixel(dc, x, y);
                    differ += GetPixel(windowDc, x, y) != want;
                    shown += want != BACKGROUND;
                }
            }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(shown, W * H / 50);  // the scene is in the picture
        }
        ReleaseScene(heap, state.scene);
    }
    state.scene = own;
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(editor, windowDc);
}

// A scene of 10,000 objects opened in the project is edited as a small one: the click picks
// the head object, the drag moves it, Delete releases it with its layer and stop, and a new
// sphere takes their places again.
TEST_F(EditorBigScene, TenThousandObjectsArePickedDraggedDeletedAndInserted) {
    HeapAllocator heap;
    SCENE* made = RandomScene(heap, 10000, 9);
    const std::string path = TempPath("spheres.sc");
    ASSERT_TRUE(lumo_test::WriteSceneFile(path, made));
    ReleaseScene(heap, made);
    harness::AnswerFileDialog(path);
    Choose(CMD_PROJECT_OPEN);
    ASSERT_NE(Scene(), nullptr);
    const std::size_t records = RecordAlloc().Records();

    ED_OBJ* head = Scene()->objects;
    const VECTOR start = head->pos;
    const POINT at = At(start);
    // 10 pixels of the 400-pixel-wide view at the default distance are 5 units.
    harness::Drag(editor, at.x, at.y, at.x + 10, at.y);
    harness::PumpUntilIdle();
    EXPECT_EQ(SelectedObject(), head);
    EXPECT_NEAR(head->pos.x, start.x + 5, 1e-9);
    EXPECT_EQ(head->pos.y, start.y);

    ED_OBJ* second = head->next;
    Choose(editor, CMD_DELETE);
    EXPECT_EQ(Scene()->objects, second);
    EXPECT_EQ(RecordAlloc().Records(), records - 3);
    Choose(editor, CMD_INSERT_SPHERE);
    EXPECT_EQ(Scene()->objects->next, second);
    EXPECT_EQ(RecordAlloc().Records(), records);
    EXPECT_EQ(ShownMessageTexts(), "");
}

}  // namespace
