#include "win/obj_hierarchy.h"

#include <algorithm>
#include <cstring>

#include "core/scene/records.h"
#include "win/project_state.h"
#include "win/resources/lumodlg.h"

const char* ObjectTypeName(std::uint16_t typeCode) {
    switch (typeCode) {
        case TYPE_SPHERE:
            return "Sphere";
        case TYPE_PLANE:
            return "Plane";
        case TYPE_QUADRIC:
            return "Quadric";
        case TYPE_TUBE:
            return "Tube";
        case TYPE_LIGHT:
            return "Light";
        default:
            return "==> Undefined Object !";
    }
}

const char* TextureFunctionName(std::uint16_t funcCode) {
    static constexpr const char* NAMES[] = {
        "Monochrome", "Chess",      "Stripes",    "Wood",    "Sine",   "Cosine",
        "Noise",      "Turbulence", "Mandelbrot", "Chess 1", "DNoise", "Waves",
    };
    if (funcCode < sizeof NAMES / sizeof NAMES[0]) return NAMES[funcCode];
    return "==> Undefined Texture !";
}

namespace {

constexpr int TYPE_X = 5;
constexpr int FUNCTION_X = 40;
constexpr int FIRST_LINE_Y = 5;
constexpr int LINE_STEP = 20;  // also the unit of the scroll bar: one line

void DrawText(HDC dc, int x, int y, const char* text) {
    TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

// Visits the lines of the list: the top-level objects of the scene, each with its first
// layer's function indented below it. Child lists (linked objects, operands) and the light
// list are not shown.
template <class Visit>
void ForEachLine(const SCENE* scene, Visit visit) {
    if (!scene) return;
    int line = 0;
    for (const ED_OBJ* object = scene->objects; object; object = object->next) {
        visit(line++, TYPE_X, ObjectTypeName(TypeCode(object->type)));
        if (object->tex)
            visit(line++, FUNCTION_X, TextureFunctionName(FuncCode(object->tex->func)));
    }
}

int LineCount(const SCENE* scene) {
    int lines = 0;
    ForEachLine(scene, [&](int, int, const char*) { ++lines; });
    return lines;
}

// Whole lines the client area shows (at least one).
int VisibleLines(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(1, (client.bottom - FIRST_LINE_Y) / LINE_STEP);
}

// The list scrolls by lines, as far as its last line shows at the bottom. A range that shrank
// keeps the position where it still lies in it.
void UpdateScrollRange(HWND hwnd) {
    const int last = std::max(0, LineCount(ProjectSceneOf(hwnd)) - VisibleLines(hwnd));
    SetScrollRange(hwnd, SB_VERT, 0, last, TRUE);
}

void DrawHierarchy(HWND hwnd, HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int top = GetScrollPos(hwnd, SB_VERT);
    ForEachLine(ProjectSceneOf(hwnd), [&](int line, int x, const char* text) {
        const int y = FIRST_LINE_Y + (line - top) * LINE_STEP;
        if (y > -LINE_STEP && y < client.bottom) DrawText(dc, x, y, text);
    });
}

void Scroll(HWND hwnd, WPARAM code, LPARAM lParam) {
    const int page = VisibleLines(hwnd);
    int low = 0, high = 0;
    GetScrollRange(hwnd, SB_VERT, &low, &high);
    int pos = GetScrollPos(hwnd, SB_VERT);
    switch (code) {
        case SB_LINEUP:
            --pos;
            break;
        case SB_LINEDOWN:
            ++pos;
            break;
        case SB_PAGEUP:
            pos -= page;
            break;
        case SB_PAGEDOWN:
            pos += page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            pos = static_cast<int>(lParam);  // the whole position: lists pass 32,767 lines
            break;
        case SB_TOP:
            pos = low;
            break;
        case SB_BOTTOM:
            pos = high;
            break;
        default:
            return;
    }
    const int old = SetScrollPos(hwnd, SB_VERT, pos, TRUE);
    if (GetScrollPos(hwnd, SB_VERT) != old) InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT OBJHIERARCHYPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
        case WM_DESTROY:
            return 0;
        case WM_COMMAND:
            // The editors and the project announce every change of the scene.
            if (wParam == CMD_REDRAW && HIWORD(lParam) == 0) {
                UpdateScrollRange(hwnd);
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return 0;
        case WM_SIZE:
            UpdateScrollRange(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_VSCROLL:
            Scroll(hwnd, wParam, lParam);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            DrawHierarchy(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
