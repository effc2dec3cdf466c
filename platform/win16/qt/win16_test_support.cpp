/*
 * Gives tests a window procedure that records what it receives, and windows that run on it.
 * RecordingProc appends a message to one process-wide log unless its type is on a fixed list, and
 * hands every message on to DefWindowProc, so recording does not change how a window behaves. The
 * query functions filter that log by window handle. Entries stay until the log is cleared, which
 * the fixture does before each test.
 */
#include "platform/win16/qt/win16_test_support.h"

namespace win16test {

std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

std::vector<UINT> Messages(HWND hwnd) {
    std::vector<UINT> out;
    for (const Received& r : Log())
        if (r.hwnd == hwnd) out.push_back(r.message);
    return out;
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
        case WM_MOVE:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_ERASEBKGND:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_KEYUP:
            break;
        default:
            Log().push_back(Received{hwnd, message, wParam, lParam});
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<WPARAM> CommandsOf(HWND hwnd, WORD code) {
    std::vector<WPARAM> ids;
    for (const Received& r : Log())
        if (r.hwnd == hwnd && r.message == WM_COMMAND && HIWORD(r.lParam) == code)
            ids.push_back(r.wParam);
    return ids;
}

bool RegisterProcClass(HINSTANCE instance, const char* className, WNDPROC proc, HBRUSH background) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    return RegisterClass(&wc) != 0;
}

RECT ClientRect(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return client;
}

HWND MakeRecordingWindow(HINSTANCE instance, int width, int height, DWORD style, HWND owner) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    // Room for three words at offsets 0, 2 and 4; a long fits at offset 2 (2 + 4 = 6) but is
    // refused at 4.
    wc.cbWndExtra = 6;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "RecordClass";
    RegisterClass(&wc);  // Already registered in this test when it fails.
    // WS_VISIBLE makes CreateWindow show the window before it returns, so a test that wants only
    // later messages clears the log afterwards.
    HWND hwnd = CreateWindow("RecordClass", "Record", style | WS_VISIBLE, 10, 10, width, height,
                             owner, 0, instance, nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
}

HWND MakeMenuWindow(HINSTANCE instance, const char* className, const char* menuName,
                    const char* title) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = instance;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = menuName;
    wc.lpszClassName = className;
    // Unlike in MakeRecordingWindow, a class name already registered fails the test here, so each
    // call needs a new one.
    EXPECT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindow(className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0,
                             0, instance, nullptr);
    EXPECT_TRUE(IsWindow(hwnd));
    return hwnd;
}

}  // namespace win16test
