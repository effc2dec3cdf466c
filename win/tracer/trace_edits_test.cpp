// Edits made in the middle of a trace, between two pixels, through the workbench's own windows
// (a drag in an editor, a parameter dialog, Delete, Insert, an AND NOT link): the tracer window
// traced through its index shows the very pixels it shows with the plain search. The same
// scripted run is made twice on the same scene, once each way, and the pictures compared.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "platform/win16/harness.h"
#include "testing/scene_files.h"
#include "win/editor/editor_state.h"
#include "win/editor/view.h"
#include "win/project_state.h"
#include "win/resources/lumodlg.h"
#include "win/tracer/trace_state.h"
#include "win/tracer/tracer_index.h"
#include "win/tracer/tracer_test_support.h"

namespace {

constexpr int WIDTH = 48;
constexpr int HEIGHT = 36;

// The objects the script edits, at the head of the list in this order, and where they are.
constexpr VECTOR DRAGGED = {-30, 20, 90};  // moved by a drag
constexpr VECTOR EDITED = {30, 20, 90};    // its radius edited in its dialog
constexpr VECTOR DELETED = {-30, -20, 90};
constexpr VECTOR CUTTER = {18, -12, 75};  // linked as an AND NOT operand of the next one
constexpr VECTOR CUT = {30, -20, 90};
constexpr double EDITED_RADIUS = 16;

// An object at the end of the scene's list.
ED_OBJ* Append(RecordAllocator& alloc, SCENE* scene, std::uint16_t type, VECTOR pos, VECTOR size,
               COLORREF colour) {
    ED_OBJ* last = scene->objects;
    while (last && last->next) last = last->next;
    return AddObject(alloc, &scene->objects, last, type, pos, size, colour);
}

// The camera close before the origin (where Insert puts a new sphere of radius 1); five
// coloured spheres in front, which the script edits; 120 small spheres on a wall far behind
// them and a floor, so that the index has a hierarchy to walk.
void WriteScriptScene(const std::string& path) {
    HeapAllocator heap;
    SCENE* scene = NewRecord<SCENE>(heap);
    ASSERT_NE(scene, nullptr);
    SetSceneDefaults(scene);
    scene->cam_pos = {0, 0, -10};
    // Reading a scene file links each object at the front of the list: the file holds them in
    // the reverse of the order the opened scene has.
    ASSERT_NE(Append(heap, scene, TYPE_PLANE, {0, -60, 0}, {0, 1, 0}, RGB(200, 200, 200)), nullptr);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 12; ++column) {
            const VECTOR pos = {-165.0 + 30 * column, -135.0 + 30 * row, 260};
            const COLORREF colour = RGB(100 + 12 * column, 100 + 15 * row, 180);
            ASSERT_NE(Append(heap, scene, TYPE_SPHERE, pos, {8, 8, 8}, colour), nullptr);
        }
    }
    const struct {
        VECTOR pos;
        double r;
        COLORREF colour;
    } actors[] = {{CUT, 14, RGB(250, 40, 250)},
                  {CUTTER, 10, RGB(250, 250, 40)},
                  {DELETED, 14, RGB(40, 60, 250)},
                  {EDITED, 10, RGB(60, 250, 40)},
                  {DRAGGED, 14, RGB(250, 60, 40)}};
    for (const auto& a : actors) {
        ASSERT_NE(Append(heap, scene, TYPE_SPHERE, a.pos, {a.r, a.r, a.r}, a.colour), nullptr);
    }
    ASSERT_NE(AddObject(heap, &scene->lights, nullptr, TYPE_LIGHT, {-100, 150, -100}, {1, 1, 1}),
              nullptr);
    ASSERT_TRUE(lumo_test::WriteSceneFile(path, scene));
    ReleaseScene(heap, scene);
}

// One action of the script, taken at the given idle moment of a line of the trace: the
// tracer's message loop has one before each pixel, and a dialog opened in it has its own,
// which count on.
struct Action {
    int line;
    int moment;
    std::function<void()> act;
};

class TraceEdits : public TracerTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TracerTest::SetUp());
        sceneFile = TempPath("script.sc");
        ASSERT_NO_FATAL_FAILURE(WriteScriptScene(sceneFile));
        ASSERT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_EDITOR));
        harness::PumpUntilIdle();
        editor = harness::FindTopWindow("EditClass", nullptr);
        ASSERT_NE(editor, 0);
        // A drawing area of 400 x 300: 20 pixels to the right move an object by 10 units.
        RECT outer, client;
        GetWindowRect(editor, &outer);
        GetClientRect(editor, &client);
        const int strip = client.bottom - EditStateOf(editor)->area.bottom;
        MoveWindow(editor, outer.left, outer.top, 400 + (outer.right - outer.left) - client.right,
                   300 + strip + (outer.bottom - outer.top) - client.bottom, TRUE);
        harness::PumpUntilIdle();
        ASSERT_EQ(EditStateOf(editor)->area.right, 400);
        ASSERT_EQ(EditStateOf(editor)->area.bottom, 300);
        tracer = OpenTracer(WIDTH, HEIGHT);
        ASSERT_NE(tracer, 0);
    }

    void OpenScriptScene() {
        // The scene of a run before has changed: it is dropped without saving.
        if (edited) harness::AnswerMessageBox(IDNO);
        harness::AnswerFileDialog(sceneFile);
        ASSERT_TRUE(harness::ChooseMenuCommand(project, CMD_PROJECT_OPEN));
        harness::PumpUntilIdle();
        ASSERT_NE(Scene(), nullptr);
        edited = false;
    }

    // The editor's window position of a world point.
    POINT At(VECTOR world) const {
        const EDITSTATE& s = *EditStateOf(editor);
        const ScreenOffset w = WindowPosition(s, ProjectPoint(s, ViewTransform(s, world)));
        return {int(w.sx), int(w.sy)};
    }
    void ClickAt(VECTOR world) const {
        const POINT p = At(world);
        harness::Click(editor, p.x, p.y);
    }

    // The script: each edit in its own line, before a pixel in the middle of it.
    std::vector<Action> Script() const {
        const POINT from = At(DRAGGED);
        HWND e = editor;
        auto dialogField = [](int id) {
            return GetDlgItem(harness::FindTopWindow(nullptr, "Sphere"), id);
        };
        return {
            {9, 10, [=] { harness::Drag(e, from.x, from.y, from.x + 20, from.y); }},
            {10, 20, [=, this] { ClickAt(EDITED); }},
            {10, 21, [=] { harness::ChooseMenuCommand(e, CMD_PARAMETER); }},
            // Inside the dialog's own loop: the tracer waits before pixel 21.
            {10, 22, [=] { harness::Focus(dialogField(IDC_OBJ_SIZE_X)); }},
            {10, 23,
             [=] {
                 SetWindowText(dialogField(IDC_OBJ_SIZE_X), "");
                 harness::TypeText(dialogField(IDC_OBJ_SIZE_X), "16");
             }},
            {10, 24, [] { harness::PressKey(VK_TAB); }},
            {10, 25, [=] { harness::Click(dialogField(IDC_OBJ_OK), 3, 3); }},
            {18, 15, [=] { harness::ChooseMenuCommand(e, CMD_INSERT_SPHERE); }},
            {23, 5, [=, this] { ClickAt(DELETED); }},
            {23, 6, [=] { harness::ChooseMenuCommand(e, CMD_DELETE); }},
            {26, 8, [=, this] { ClickAt(CUTTER); }},
            {26, 9, [=] { harness::ChooseMenuCommand(e, CMD_AND_NOT); }},
            {26, 10, [=, this] { ClickAt(CUT); }},
        };
    }

    // Takes the actions of the script at their moments of the tracer's lines (its title
    // "line/height", with or without a scene), and everyMoment at every idle moment until the
    // last action.
    void Play(
        std::vector<Action> actions, std::function<void()> everyMoment = [] {}) {
        auto script = std::make_shared<std::vector<Action>>(std::move(actions));
        auto next = std::make_shared<std::size_t>(0);
        auto moment = std::make_shared<int>(0);
        auto title = std::make_shared<std::string>();
        HWND t = tracer;
        EveryIdleUntil([=] {
            everyMoment();
            const std::string now = harness::Text(t);
            if (now != *title) {
                *title = now;
                *moment = 0;
            }
            ++*moment;
            const Action& a = (*script)[*next];
            const std::string line = std::to_string(a.line) + "/" + std::to_string(HEIGHT);
            const bool inLine =
                now.rfind(line, 0) == 0 && (now.size() == line.size() || now[line.size()] == ' ');
            if (inLine && *moment == a.moment) {
                a.act();
                ++*next;
            }
            return *next == script->size();
        });
    }

    struct Run {
        std::vector<COLORREF> picture;
        long long builds = 0;
        std::size_t mostIndexed = 0;  // the most objects the index held during the trace
    };

    // Opens the script's scene afresh and traces it with the search given, making the
    // script's edits on the way.
    Run Traced(TracerIndex::Search search) {
        Run run;
        OpenScriptScene();
        TracerIndex& index = *TraceStateOf(tracer)->index;
        index.SetSearch(search);
        const long long buildsBefore = index.Builds();

        Play(Script(),
             [&run, &index] { run.mostIndexed = std::max(run.mostIndexed, index.Objects()); });
        EXPECT_TRUE(harness::ChooseMenuCommand(tracer, CMD_TRACE));
        harness::PumpUntilIdle();
        EXPECT_TRUE(IsElapsedTitle(harness::Text(tracer)));
        for (int line = 0; line < HEIGHT; ++line) {
            const std::vector<COLORREF> shown = ShownLine(tracer, line, WIDTH);
            run.picture.insert(run.picture.end(), shown.begin(), shown.end());
        }
        run.builds = index.Builds() - buildsBefore;
        // The trace has ended: its index is gone.
        EXPECT_EQ(index.Objects(), 0u);
        EXPECT_EQ(index.MemoryBytes(), 0u);
        edited = true;
        ExpectScriptDone();
        return run;
    }

    // Every edit of the script was made.
    void ExpectScriptDone() {
        std::vector<ED_OBJ*> objects;
        for (ED_OBJ* o = Scene()->objects; o; o = o->next) objects.push_back(o);
        // Five spheres in front, one deleted, one linked, one inserted; the wall; the floor.
        ASSERT_EQ(objects.size(), 5u - 2u + 1u + 120u + 1u);
        ED_OBJ* inserted = objects[0];
        EXPECT_EQ(inserted->pos.x, 0);
        EXPECT_EQ(inserted->size.x, 1);
        EXPECT_NEAR(objects[1]->pos.x, DRAGGED.x + 10, 1e-9);
        EXPECT_EQ(objects[2]->size.x, EDITED_RADIUS);
        ED_OBJ* cut = objects[3];
        EXPECT_EQ(cut->pos.x, CUT.x);
        ASSERT_NE(cut->operands, nullptr);
        EXPECT_EQ(cut->operands->pos.x, CUTTER.x);
        EXPECT_EQ(cut->operands->type, TYPE_SPHERE | OP_AND_NOT);
    }

    std::string sceneFile;
    bool edited = false;  // the project's scene differs from its file
    HWND editor = 0;
    HWND tracer = 0;
};

TEST_F(TraceEdits, EditsBetweenTwoPixelsGiveThePlainSearchsPixels) {
    const Run indexed = Traced(TracerIndex::Search::Indexed);
    const Run plain = Traced(TracerIndex::Search::Plain);

    ASSERT_EQ(indexed.picture.size(), plain.picture.size());
    for (int line = 0; line < HEIGHT; ++line) {
        EXPECT_EQ(PictureLine(indexed.picture, line, WIDTH),
                  PictureLine(plain.picture, line, WIDTH))
            << "line " << line;
    }
    // The index was walked: built for the whole list at the start and again after each edit
    // (the drag, the radius, the insert, the delete, the link), and only then: not after the
    // clicks that only marked an object, nor after the commands that only wait for a click.
    EXPECT_EQ(indexed.mostIndexed, 127u);  // the scene with the inserted sphere
    EXPECT_EQ(indexed.builds, 6);
    EXPECT_EQ(plain.builds, 0);

    // The edits show in the picture: it is not the picture of the scene as it was opened, nor
    // of the scene as the script left it.
    const std::vector<COLORREF> after = EnginePicture(Scene(), WIDTH, HEIGHT);
    OpenScriptScene();
    const std::vector<COLORREF> before = EnginePicture(Scene(), WIDTH, HEIGHT);
    int fromBefore = 0;
    int fromAfter = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        fromBefore += indexed.picture[i] != before[i];
        fromAfter += indexed.picture[i] != after[i];
    }
    EXPECT_GT(fromBefore, 100);
    EXPECT_GT(fromAfter, 100);
}

// The index is that of the project's scene as it is: another scene opened in the middle of a
// line is indexed from the next pixel on, a closed one leaves no index behind, and neither does
// a stopped trace.
TEST_F(TraceEdits, TheIndexFollowsTheProjectsSceneAndIsReleasedWithIt) {
    OpenScriptScene();
    TracerIndex& index = *TraceStateOf(tracer)->index;
    const std::string demo = lumo_test::SamplePath("demo.sc");
    std::size_t demoObjects = 0;
    std::size_t scriptObjects = 0;
    bool releasedAtOnce = false;
    Play({{2, 5, [&] { scriptObjects = index.Objects(); }},
          {2, 6,
           [&] {
               harness::AnswerFileDialog(demo);
               harness::ChooseMenuCommand(project, CMD_PROJECT_OPEN);
           }},
          {2, 7,
           [&] {
               for (ED_OBJ* o = Scene()->objects; o; o = o->next) ++demoObjects;
               EXPECT_EQ(index.Objects(), demoObjects);
           }},
          {4, 5, [&] { harness::ChooseMenuCommand(project, CMD_PROJECT_CLOSE); }},
          {4, 6, [&] { releasedAtOnce = index.Objects() == 0 && index.MemoryBytes() == 0; }}});
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    EXPECT_EQ(scriptObjects, 126u);
    EXPECT_GT(demoObjects, 0u);
    EXPECT_NE(demoObjects, scriptObjects);
    EXPECT_EQ(index.Builds(), 2);
    EXPECT_TRUE(releasedAtOnce);
    EXPECT_EQ(harness::Text(tracer).find("no scene"), std::string::npos);  // the elapsed time

    // A stopped trace leaves no index behind either.
    OpenScriptScene();
    Play({{3, 5, [&] { harness::ChooseMenuCommand(tracer, CMD_STOP); }}});
    ASSERT_NO_FATAL_FAILURE(TraceToTheEnd(tracer));
    EXPECT_EQ(harness::Text(tracer), "3/36");
    EXPECT_EQ(index.Builds(), 3);
    EXPECT_EQ(index.Objects(), 0u);
    EXPECT_EQ(index.MemoryBytes(), 0u);
}

}  // namespace
