// The pens of a painted editor, read back from its pixels.

#include <gtest/gtest.h>

#include "core/scene/record_list.h"
#include "win/editor/editor_test_support.h"
#include "win/editor/wireframe.h"
#include "win/workbench.h"

namespace {

using EditorDrawing = EditorTest;

constexpr COLORREF OBJECT = RGB(100, 100, 100);
constexpr COLORREF MARKED = RGB(180, 180, 180);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF LIGHT = RGB(255, 255, 0);
constexpr COLORREF AND_NOT = RGB(255, 0, 0);
constexpr COLORREF AND = RGB(0, 255, 255);

// Where a sphere of radius 20 at (cx, cy, 0) shows its outline but not its marker: the
// leftmost point of its circle in the plane z = 0.
VECTOR OutlinePoint(VECTOR centre) { return {centre.x - 20, centre.y, 0}; }

TEST_F(EditorDrawing, EachRecordGetsThePenOfItsRole) {
    Choose(editor, CMD_GRID);
    struct Case {
        const char* role;
        VECTOR pos;
        COLORREF colour;
    };
    ED_OBJ* top = Insert(CMD_INSERT_SPHERE, {-50, 50, 0});
    ED_OBJ* marked = Insert(CMD_INSERT_SPHERE, {50, 50, 0});
    ED_OBJ* andNot = Insert(CMD_INSERT_SPHERE, {-50, -50, 0});
    ED_OBJ* andOp = Insert(CMD_INSERT_SPHERE, {50, -50, 0});
    ED_OBJ* linked = Insert(CMD_INSERT_SPHERE, {0, 0, 0});
    ED_OBJ* markedOp = Insert(CMD_INSERT_SPHERE, {0, 60, 0});
    ED_OBJ* deep = Insert(CMD_INSERT_SPHERE, {0, -60, 0});
    ED_OBJ* light = Insert(CMD_INSERT_LIGHT, {-70, 0, 0});
    ED_OBJ* markedLight = Insert(CMD_INSERT_LIGHT, {70, 0, 0});
    SCENE* scene = Scene();
    // Hang operands and linked objects under `top` as the links would.
    for (ED_OBJ* o : {andNot, andOp, linked, markedOp, deep}) Unlink(&scene->objects, o);
    andNot->type |= OP_AND_NOT;
    andOp->type |= OP_AND;
    markedOp->type |= OP_AND;
    for (ED_OBJ* o : {markedOp, andOp, andNot}) Link(&top->operands, (ED_OBJ*)nullptr, o);
    Link(&top->linked, (ED_OBJ*)nullptr, linked);
    Link(&andOp->operands, (ED_OBJ*)nullptr, deep);  // second level: not drawn
    for (ED_OBJ* o : {top, marked, andNot, andOp, linked, markedOp, deep}) o->size.x = 20;
    marked->flags = FLAG_MARKED;
    markedOp->flags = FLAG_MARKED;
    markedLight->flags = FLAG_MARKED;
    Redraw();
    const Case cases[] = {
        {"top-level object", OutlinePoint(top->pos), OBJECT},
        {"marked object", OutlinePoint(marked->pos), MARKED},
        {"AND NOT operand", OutlinePoint(andNot->pos), AND_NOT},
        {"AND operand", OutlinePoint(andOp->pos), AND},
        {"linked object", OutlinePoint(linked->pos), AND_NOT},
        {"marked operand", OutlinePoint(markedOp->pos), MARKED},
        {"unmarked marker", {top->pos.x + 10, top->pos.y, 0}, MARKED},
        {"marked marker", {marked->pos.x + 10, marked->pos.y, 0}, WHITE},
        {"light", {light->pos.x - 10, light->pos.y, 0}, LIGHT},
        {"marked light", {markedLight->pos.x - 10, markedLight->pos.y, 0}, WHITE},
    };
    for (const Case& c : cases) EXPECT_TRUE(ShowsNear(editor, At(c.pos), c.colour)) << c.role;
    // The second-level operand shows neither outline nor marker.
    EXPECT_EQ(BACKGROUND,
              harness::Pixel(editor, At(OutlinePoint(deep->pos)).x, At(OutlinePoint(deep->pos)).y));
    EXPECT_FALSE(ShowsNear(editor, At({10, -60, 0}), MARKED));
}

TEST_F(EditorDrawing, CameraIsDrawnWhiteFromItsPosition) {
    Choose(editor, CMD_GRID);
    // The camera at (0, 0, -100) looks along +z; its corner ray toward (20, 20, -60) shows
    // half-way at the projection of the segment's middle (10, 10, -80).
    EXPECT_TRUE(ShowsNear(editor, At({10, 10, -80}), WHITE, 1));
    EXPECT_TRUE(ShowsNear(editor, At({-10, -10, -80}), WHITE, 1));
    EXPECT_EQ(BACKGROUND, harness::Pixel(editor, At({10, -30, -80}).x, At({10, -30, -80}).y));
}

TEST_F(EditorDrawing, BehindTheEyeOnlyTheParallelViewDraws) {
    Choose(editor, CMD_GRID);
    // A light 100 units behind the eye.
    ED_OBJ* light = Insert(CMD_INSERT_LIGHT, {40, 0, -300});
    ASSERT_NE(light, nullptr);
    const POINT arm = At({50, 0, 0});  // the parallel view shows depth -100 as depth 200
    EXPECT_FALSE(ShowsNear(editor, arm, LIGHT));
    Choose(editor, CMD_ZDIV);
    EXPECT_EQ(arm.x, At({50, 0, -300}).x);
    EXPECT_TRUE(ShowsNear(editor, arm, LIGHT));
}

TEST_F(EditorDrawing, MarkerPenStaysSelectedAfterAnObject) {
    // Into a memory context without origin shift: a segment at world y = -50 lands at
    // offsets (99 .. 178, 74) of the 400 x 300 view (depth 200 plus the offset of 2).
    HDC windowDc = GetDC(editor);
    HDC dc = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, 400, 300);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const std::pair<WORD, COLORREF> cases[] = {{FLAG_MARKED, WHITE}, {0, MARKED}};
    for (auto [flags, colour] : cases) {
        ED_OBJ quadric = {};
        quadric.type = TYPE_QUADRIC;  // no outline: only the marker
        quadric.flags = flags;
        SelectObject(dc, Workbench().hpenObject);
        DrawObject(State(), dc, quadric);
        DrawLine3D(State(), dc, {50, -50, 0}, {90, -50, 0});
        EXPECT_EQ(colour, GetPixel(dc, 140, 74)) << flags;
    }
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(editor, windowDc);
}

}  // namespace
