// Temporary bodies so that tests link while the harness is written.
#include <type_traits>
#include "platform/win16/harness.h"
#pragma GCC diagnostic ignored "-Wunused-parameter"
namespace harness {
// Empty bodies with the signatures of the working harness: calls do nothing, queue nothing and
// report no failure, and results are zero, false or empty. Because the working files define the
// same functions, a program can link one set or the other, not both.
HINSTANCE Start() { return {}; }
void Reset() {}
// False here, which in the working harness means a quit or an aborted test, not an idle loop.
bool PumpUntilIdle() { return {}; }
int QuitCode() { return {}; }
void QueueStep(std::function<void()> step) {}
int StepsLeft() { return {}; }
HWND FindTopWindow(LPCSTR className, LPCSTR title) { return {}; }
void Click(HWND hwnd, int x, int y, UINT keys) {}
void DoubleClick(HWND hwnd, int x, int y, UINT keys) {}
void RightClick(HWND hwnd, int x, int y) {}
void Drag(HWND hwnd, int x0, int y0, int x1, int y1, int steps, UINT keys) {}
void MouseDown(HWND hwnd, int x, int y, Button button, UINT keys) {}
void MouseMove(HWND hwnd, int x, int y, UINT keys) {}
void MouseUp(HWND hwnd, int x, int y, Button button, UINT keys) {}
void Focus(HWND hwnd) {}
void TypeText(HWND hwnd, const std::string& text) {}
void PressKey(int vk, UINT keys) {}
bool ChooseMenuCommand(HWND window, UINT id) { return {}; }
void AnswerPopupMenu(UINT id) {}
void AnswerMessageBox(int answer) {}
void AnswerFileDialog(const std::string& path) {}
void CancelFileDialog() {}
void AnswerColorDialog(COLORREF colour) {}
void CancelColorDialog() {}
// Static, because the caller gets a reference that must outlive the call; the list stays empty.
const std::vector<ShownDialog>& ShownDialogs() { static std::remove_cvref_t<std::vector<ShownDialog>> v; return v; }
void ClearShownDialogs() {}
COLORREF Pixel(HWND hwnd, int x, int y) { return {}; }
bool SavePng(HWND hwnd, const std::string& path) { return {}; }
std::string Text(HWND hwnd) { return {}; }
std::vector<std::string> Ctl3dCalls() { return {}; }
}
