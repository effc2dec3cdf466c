#pragma once

// The object hierarchy window (class ObjHierarchyClass): the top-level objects of the
// project's scene, one line with the type and an indented line with the first layer's
// texture function. It shows the scene as it is: it repaints on the CMD_REDRAW with which the
// project announces every change (project_scene.h, project_history.h), and a list longer than
// the window scrolls by lines with the window's scroll bar (WS_VSCROLL), which keeps its place
// across changes as far as the list still reaches.

#include <cstdint>

#include "platform/win16/win16.h"

LRESULT OBJHIERARCHYPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// "Sphere" .. "Light", or "==> Undefined Object !" (code = type & TYPE_MASK).
const char* ObjectTypeName(std::uint16_t typeCode);
// "Monochrome" .. "Waves", or "==> Undefined Texture !" (code = func & FUNC_MASK).
const char* TextureFunctionName(std::uint16_t funcCode);
