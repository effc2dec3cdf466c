#include "win/obj_hierarchy.h"

#include <cstring>

#include "core/scene/records.h"
#include "win/project_state.h"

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
constexpr int LINE_STEP = 20;

void DrawText(HDC dc, int x, int y, const char* text) {
    TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

// The top-level objects of the scene, each with its first layer's function indented below
// it. Child lists (linked objects, operands) and the light list are not shown.
void DrawHierarchy(HDC dc, const SCENE* scene) {
    if (!scene) return;
    int y = FIRST_LINE_Y;
    for (const ED_OBJ* object = scene->objects; object; object = object->next) {
        DrawText(dc, TYPE_X, y, ObjectTypeName(TypeCode(object->type)));
        y += LINE_STEP;
        if (object->tex) {
            DrawText(dc, FUNCTION_X, y, TextureFunctionName(FuncCode(object->tex->func)));
            y += LINE_STEP;
        }
    }
}

}  // namespace

LRESULT OBJHIERARCHYPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
        case WM_DESTROY:
        case WM_COMMAND:
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            DrawHierarchy(dc, ProjectSceneOf(hwnd));
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
