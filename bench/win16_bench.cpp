// Costs of the Win16-style layer's hot calls: PeekMessage on an empty queue (the tracer
// window calls it once per pixel), SendMessage, SetPixel into a memory context, and BitBlt of
// a picture line and of a whole picture to a window.

#include <benchmark/benchmark.h>

#include "bench/layer_bench.h"
#include "platform/win16/win16.h"

namespace {

HWND window;

LRESULT QuietProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return lParam + 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void PeekEmptyQueue(benchmark::State& state) {
    MSG msg;
    // Drain what the window's creation left, so that every call finds the queue empty.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    for (auto _ : state) benchmark::DoNotOptimize(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}
BENCHMARK(PeekEmptyQueue);

void SendToWindow(benchmark::State& state) {
    LPARAM n = 0;
    for (auto _ : state) n = SendMessage(window, WM_USER, 0, n);
    benchmark::DoNotOptimize(n);
}
BENCHMARK(SendToWindow);

void SetPixelInMemory(benchmark::State& state) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 160, 120);
    HGDIOBJ old = SelectObject(dc, bitmap);
    int i = 0;
    for (auto _ : state) {
        SetPixel(dc, i % 160, (i / 160) % 120, RGB(i & 255, 40, 90));
        ++i;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(SetPixelInMemory);

void BlitToWindow(benchmark::State& state) {
    const int width = 160, rows = static_cast<int>(state.range(0));
    HDC window_dc = GetDC(window);
    HDC dc = CreateCompatibleDC(window_dc);
    HBITMAP bitmap = CreateCompatibleBitmap(window_dc, width, 120);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (auto _ : state) BitBlt(window_dc, 0, 0, width, rows, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, window_dc);
}
BENCHMARK(BlitToWindow)->Arg(1)->Arg(120);

bool SetUp(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = QuietProc;
    wc.hInstance = instance;
    wc.hbrBackground = GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "BenchClass";
    RegisterClass(&wc);
    window = CreateWindow("BenchClass", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 180,
                          0, 0, instance, nullptr);
    return window != 0;
}

void TearDown() { DestroyWindow(window); }

}  // namespace

int main(int argc, char** argv) { return RunOnLayer(argc, argv, SetUp, TearDown); }
