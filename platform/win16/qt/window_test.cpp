// Windows: classes, extra bytes, walking by class, geometry and WM_SIZE, mouse messages,
// capture and cursor confinement, global memory, resources and the 3-D control calls.

#include "platform/win16/qt/win16_test_support.h"

using namespace win16test;

namespace {

// Drives the layer's public calls through gtest cases on the LayerTest fixture and checks return
// values, window state, pixels and received messages. Windows come from this helper or from
// MakeRecordingWindow, and what their procedures receive is read back from the shared Log(). The
// input tests share one order: let setup settle, clear the log, drive the window through harness
// calls, pump until idle so that queued messages reach the procedure, then compare. Clearing late
// or pumping too little would mix setup messages with the ones under test or miss some.
HWND MakeWindow(HINSTANCE instance, const char* cls, const char* title, HWND owner = 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    // Room for a WORD at offset 0 and a long, four bytes by the classic count, at offset 2: 2 + 4
    // = 6.
    wc.cbWndExtra = 6;
    wc.hInstance = instance;
    wc.lpszClassName = cls;
    // The result is ignored because tests call this helper repeatedly with one class name; later
    // calls use the class already registered.
    RegisterClass(&wc);
    // Without WS_CHILD the parent argument becomes the owner, so owned windows stay top-level and
    // turn up in the walk of CountClassWindows.
    return CreateWindow(cls, title, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 80, owner, 0,
                        instance, nullptr);
}

// Counts the windows of a class by walking the top-level windows from the first one found.
int CountClassWindows(const char* cls) {
    int n = 0;
    // FindWindow gives the first match, so no window of the class lies before the start. Without a
    // match it gives 0 and the count stays 0.
    for (HWND h = FindWindow(cls, nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char name[50];
        GetClassName(h, name, sizeof name);
        // The walk passes through windows of every class, so each name is compared again. The
        // comparison is exact, and a name over 49 characters would be cut and not match.
        n += std::string(name) == cls;
    }
    return n;
}

TEST_F(LayerTest, WalkingByClassVisitsEveryTopLevelWindowOfTheClass) {
    HWND main = MakeWindow(instance, "MainClass", "Lumo[1]");
    EXPECT_EQ(CountClassWindows("MainClass"), 1);
    EXPECT_EQ(CountClassWindows("EditClass"), 0);
    HWND e1 = MakeWindow(instance, "EditClass", "Editor[1.1]", main);
    // Created between the two EditClass windows, so that the walk has to carry on past a window of
    // another class to count both.
    HWND t1 = MakeWindow(instance, "TraceClass", "Tracer[1.1]", main);
    HWND e2 = MakeWindow(instance, "EditClass", "Editor[1.2]", main);
    EXPECT_EQ(CountClassWindows("EditClass"), 2);
    EXPECT_EQ(CountClassWindows("TraceClass"), 1);
    EXPECT_EQ(FindWindow(nullptr, "Editor[1.1]"), e1);
    EXPECT_EQ(GetParent(e2), main);
    EXPECT_EQ(GetParent(t1), main);
    EXPECT_EQ(GetParent(main), 0);
    char name[50];
    // The size includes the terminating NUL: 5 bytes hold "Edit" and the NUL, and the result
    // counts only the 4 characters.
    EXPECT_EQ(GetClassName(e1, name, 5), 4);
    EXPECT_STREQ(name, "Edit");                            // Cut to the buffer.
    EXPECT_FALSE(UnregisterClass("EditClass", instance));  // Windows of it exist.
    DestroyWindow(main);                                   // Its owned windows go with it.
    EXPECT_EQ(CountClassWindows("EditClass"), 0);
    EXPECT_FALSE(IsWindow(t1));
    // Succeeds now only because destroying the owner took both EditClass windows along; the second
    // call fails as the class is gone.
    EXPECT_TRUE(UnregisterClass("EditClass", instance));
    EXPECT_FALSE(UnregisterClass("EditClass", instance));
}

TEST_F(LayerTest, ExtraBytesHoldAWordAtZeroAndAPointerAtTwo) {
    HWND hwnd = MakeWindow(instance, "StateClass", "State");
    int state = 5;
    // The setters return the previous value, so these zeros also show that the extra bytes start
    // out cleared.
    EXPECT_EQ(SetWindowWord(hwnd, 0, 0xBEEF), 0);
    EXPECT_EQ(SetWindowLong(hwnd, 2, reinterpret_cast<LONG>(&state)), 0);
    // Read after the long was written at offset 2, which shows that the two values do not overlap.
    EXPECT_EQ(GetWindowWord(hwnd, 0), 0xBEEF);
    EXPECT_EQ(reinterpret_cast<int*>(GetWindowLong(hwnd, 2)), &state);
    EXPECT_EQ(GetWindowLong(hwnd, 4), 0);  // Beyond the six bytes of the class.
    // Offset 6 is one past the last byte, and -2 is neither an extra byte nor a known offset such
    // as GWL_STYLE; both read as 0.
    EXPECT_EQ(GetWindowWord(hwnd, 6), 0);
    EXPECT_EQ(GetWindowWord(hwnd, -2), 0);
}

TEST_F(LayerTest, TheStyleLongTellsChildFromPopupAndTheWindowsStateNow) {
    // MakeWindow also registers StateClass, which the CreateWindow call for the child depends on.
    HWND popup = MakeWindow(instance, "StateClass", "Popup");
    HWND child =
        CreateWindow("StateClass", "", WS_CHILD, 0, 0, 10, 10, popup, 0, instance, nullptr);
    ASSERT_NE(child, 0);
    EXPECT_FALSE(GetWindowLong(popup, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE);
    // The child was created without WS_VISIBLE or WS_DISABLED. Both bits must appear through these
    // calls alone, as GWL_STYLE reports the present state and not the creation style.
    ShowWindow(child, SW_SHOW);
    EnableWindow(child, FALSE);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_DISABLED);
}

TEST_F(LayerTest, SizesAndResizesReportWmSizeWithTheClientArea) {
    HWND hwnd = MakeRecordingWindow(instance, 297, 290, WS_POPUP | WS_OVERLAPPEDWINDOW);
    RECT client, window;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    EXPECT_EQ(window.right - window.left, 297);
    EXPECT_EQ(window.bottom - window.top, 290);
    EXPECT_EQ(client.left, 0);
    // The exact frame width is left open: the client may be 281 to 296 wide, so the frame takes
    // between 1 and 16 of the 297 pixels.
    EXPECT_LT(client.right, 297);
    EXPECT_GT(client.right, 280);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The caption lies above the client area, so client point (0, 0) is below the window's top
    // edge. Converting back must give (0, 0) again.
    EXPECT_GT(origin.y, window.top);
    ScreenToClient(hwnd, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    // Nothing has cleared the log since creation, so creating the window must account for exactly
    // one WM_SIZE, carrying the client size and not 297 by 290.
    std::vector<Received> sizes;
    for (const Received& r : Log())
        if (r.hwnd == hwnd && r.message == WM_SIZE) sizes.push_back(r);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), client.right);
    EXPECT_EQ(HIWORD(sizes[0].lParam), client.bottom);
    // Emptied so that Log()[0] below is the first message of the move, which has to be the
    // WM_SIZE.
    Log().clear();
    MoveWindow(hwnd, 0, 0, 200, 150, TRUE);
    harness::PumpUntilIdle();
    GetClientRect(hwnd, &client);
    std::vector<UINT> seen = Messages(hwnd);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_SIZE), 1);
    EXPECT_EQ(seen.back(), static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(LOWORD(Log()[0].lParam), client.right);
    // A child placed in the client area is found at its points.
    HWND child = CreateWindow("RecordClass", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, hwnd,
                              static_cast<HMENU>(77), instance, nullptr);
    // The child covers x 10 to 39 and y 20 to 59, so (15, 25) hits it. (5, 5) is bare client area
    // and gives the parent; (-1, 5) is outside and gives 0.
    EXPECT_EQ(ChildWindowFromPoint(hwnd, POINT{15, 25}), child);
    EXPECT_EQ(ChildWindowFromPoint(hwnd, POINT{5, 5}), hwnd);
    EXPECT_EQ(ChildWindowFromPoint(hwnd, POINT{-1, 5}), 0);
    // For a child window the menu argument of CreateWindow carries its control id, here 77.
    EXPECT_EQ(GetDlgItem(hwnd, 77), child);
}

TEST_F(LayerTest, ResizingByTheUserSendsWmSizeAndRepaintsTheNewPartOnAnErasedBackground) {
    HWND hwnd = MakeRecordingWindow(instance, 200, 150);
    harness::PumpUntilIdle();
    HDC dc = GetDC(hwnd);
    // Black is drawn outside any paint message, so a repaint of the old area would wipe it and
    // show in the pixel check at (10, 10).
    RECT all{0, 0, 100, 80};
    FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
    ReleaseDC(hwnd, dc);
    Log().clear();
    harness::ResizeByWindowManager(hwnd, 260, 190);
    harness::PumpUntilIdle();
    const RECT client = ClientRect(hwnd);
    EXPECT_EQ(client.right, 260);
    EXPECT_EQ(client.bottom, 190);
    // The whole list is compared, so a second WM_SIZE or a paint ahead of the size fails too.
    EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_SIZE, WM_PAINT}));
    EXPECT_EQ(Log()[0].lParam, MAKELONG(260, 190));
    // The class has no CS_HREDRAW or CS_VREDRAW: only the new part was erased and painted.
    EXPECT_EQ(harness::Pixel(hwnd, 10, 10), RGB(0, 0, 0));
    // (250, 180) lies beyond the old 200 by 150 area in both directions, so its white comes from
    // the erased background.
    EXPECT_EQ(harness::Pixel(hwnd, 250, 180), RGB(255, 255, 255));
}

TEST_F(LayerTest, MouseInputArrivesAsMessagesWithKeysAndClientPositions) {
    HWND hwnd = MakeRecordingWindow(instance, 200, 150);
    harness::PumpUntilIdle();
    Log().clear();
    harness::Click(hwnd, 10, 20, MK_SHIFT);
    harness::DoubleClick(hwnd, 30, 40);
    harness::RightClick(hwnd, 50, 60);
    // Two steps from (5, 5) to (25, 15) give moves at the midpoint (15, 10) and at the end.
    harness::Drag(hwnd, 5, 5, 25, 15, 2, MK_CONTROL);
    harness::MouseDown(hwnd, 40, 30, harness::Button::Middle, MK_SHIFT);
    harness::MouseMove(hwnd, 45, 32, MK_SHIFT);
    harness::MouseUp(hwnd, 45, 32, harness::Button::Middle);
    // The wheel tells its turn and where the pointer is on the screen.
    harness::Wheel(hwnd, 70, 80, -2 * WHEEL_DELTA);
    harness::PumpUntilIdle();
    // The wheel message carries screen coordinates, unlike the others, so the expected point is
    // converted first.
    POINT wheelAt{70, 80};
    ClientToScreen(hwnd, &wheelAt);
    // The pointer's arrival at each new place shows as a move without buttons; left out here.
    std::vector<Received> mouse;
    for (const Received& r : Log()) {
        bool hover =
            r.message == WM_MOUSEMOVE && !(r.wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON));
        // The range from WM_MOUSEMOVE to WM_MOUSEWHEEL takes in the button messages and leaves out
        // paint, focus and key messages.
        if (r.message >= WM_MOUSEMOVE && r.message <= WM_MOUSEWHEEL && !hover) mouse.push_back(r);
    }
    // A button-up message lacks its own MK_ bit because the state is taken after the release. A
    // double click is down, up, double-click, up. The wheel's -240 becomes 65296 in the 16-bit
    // wParam.
    std::vector<Received> expected = {
        {hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELONG(10, 20)},
        {hwnd, WM_LBUTTONUP, MK_SHIFT, MAKELONG(10, 20)},
        {hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(30, 40)},
        {hwnd, WM_LBUTTONUP, 0, MAKELONG(30, 40)},
        {hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(30, 40)},
        {hwnd, WM_LBUTTONUP, 0, MAKELONG(30, 40)},
        {hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(50, 60)},
        {hwnd, WM_RBUTTONUP, 0, MAKELONG(50, 60)},
        {hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELONG(5, 5)},
        {hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELONG(15, 10)},
        {hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELONG(25, 15)},
        {hwnd, WM_LBUTTONUP, MK_CONTROL, MAKELONG(25, 15)},
        {hwnd, WM_MBUTTONDOWN, MK_MBUTTON | MK_SHIFT, MAKELONG(40, 30)},
        {hwnd, WM_MOUSEMOVE, MK_MBUTTON | MK_SHIFT, MAKELONG(45, 32)},
        {hwnd, WM_MBUTTONUP, 0, MAKELONG(45, 32)},
        {hwnd, WM_MOUSEWHEEL, static_cast<WPARAM>(-2 * WHEEL_DELTA),
         MAKELONG(wheelAt.x, wheelAt.y)},
    };
    EXPECT_EQ(mouse.size(), expected.size());
    // The size check above does not stop the test, so the common part is still compared and the
    // index shows where the lists part.
    for (std::size_t i = 0; i < std::min(mouse.size(), expected.size()); ++i) {
        EXPECT_EQ(mouse[i].message, expected[i].message) << i;
        EXPECT_EQ(mouse[i].wParam, expected[i].wParam) << i;
        EXPECT_EQ(mouse[i].lParam, expected[i].lParam) << i;
    }
}

TEST_F(LayerTest, CaptureAndCursorConfinementShapeTheMouseMessages) {
    HWND a = MakeRecordingWindow(instance, 200, 150);
    HWND child = CreateWindow("RecordClass", "", WS_CHILD | WS_VISIBLE, 50, 50, 40, 40, a, 0,
                              instance, nullptr);
    harness::PumpUntilIdle();
    Log().clear();
    // With the capture set, the child's point (5, 6) must reach the parent as (55, 56), since the
    // child sits at (50, 50).
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    harness::MouseMove(child, 5, 6);  // Over the child, but the capture takes it.
    ReleaseCapture();
    harness::MouseMove(child, 7, 8);
    RECT clip{0, 0, 0, 0};
    POINT p{10, 10};
    ClientToScreen(a, &p);
    // ClipCursor takes screen coordinates, so the rectangle is built from client point (10, 10).
    // Its right and bottom edges are excluded, which makes 10 + 20 - 1 = 29 the largest client x.
    clip = RECT{p.x, p.y, p.x + 20, p.y + 20};
    ClipCursor(&clip);
    harness::MouseMove(a, 100, 3);  // Held to the rectangle: (29, 10).
    // Positions are confined when input becomes a message, so lifting the limit before pumping
    // leaves the queued (29, 10) as it is.
    ClipCursor(nullptr);
    harness::PumpUntilIdle();
    std::vector<Received> moves;
    for (const Received& r : Log())
        if (r.message == WM_MOUSEMOVE) moves.push_back(r);
    ASSERT_EQ(moves.size(), 3u) << "moves: " << moves.size();
    EXPECT_EQ(moves[0].hwnd, a);
    EXPECT_EQ(moves[0].lParam, MAKELONG(55, 56));
    EXPECT_EQ(moves[1].hwnd, child);
    EXPECT_EQ(moves[1].lParam, MAKELONG(7, 8));
    EXPECT_EQ(moves[2].lParam, MAKELONG(29, 10));
}

TEST_F(LayerTest, GlobalMemoryBlocksAreZeroFilledWhenAskedAndFreedThroughTheirHandle) {
    HGLOBAL zeroed = GlobalAlloc(GMEM_FIXED | GMEM_DDESHARE | GMEM_ZEROINIT, 29791);
    ASSERT_NE(zeroed, 0);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(zeroed));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::count(bytes, bytes + 29791, 0), 29791);
    EXPECT_EQ(GlobalSize(zeroed), 29791u);
    EXPECT_EQ(GlobalLock(zeroed), bytes);  // Blocks never move.
    GlobalUnlock(zeroed);
    // This balances the second of the two locks above; FALSE says that the block is no longer
    // locked.
    EXPECT_FALSE(GlobalUnlock(zeroed));
    EXPECT_EQ(GlobalFree(zeroed), 0);
    EXPECT_EQ(GlobalLock(zeroed), nullptr);
    EXPECT_EQ(GlobalFree(zeroed), zeroed);  // A freed handle is refused.
    HGLOBAL plain = GlobalAlloc(GMEM_FIXED, 4);
    // Without GMEM_ZEROINIT the block starts with a visible fill byte, so code that counts on
    // zeros shows itself.
    EXPECT_EQ(static_cast<unsigned char*>(GlobalLock(plain))[0], 0xCD);
    GlobalFree(plain);
    harness::LimitGlobalAllocs(1);
    HGLOBAL last = GlobalAlloc(GMEM_FIXED, 8);
    EXPECT_NE(last, 0);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 8), 0);
    GlobalFree(last);
    // -1 lifts the count limit again; otherwise the allocations below would fail for the wrong
    // reason.
    harness::LimitGlobalAllocs(-1);

    // Short memory: blocks fit while the bytes last, and freed blocks make room again.
    const long long inUse = harness::GlobalMemoryInUse();
    harness::LimitGlobalMemory(100);
    HGLOBAL sixty = GlobalAlloc(GMEM_FIXED, 60);
    EXPECT_NE(sixty, 0);
    EXPECT_EQ(harness::GlobalMemoryInUse(), inUse + 60);
    // 60 + 41 = 101 goes over the limit of 100, while the next request, 60 + 40 = 100, just fits.
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 41), 0);
    HGLOBAL forty = GlobalAlloc(GMEM_FIXED, 40);
    EXPECT_NE(forty, 0);
    GlobalFree(sixty);
    // Fits only because freeing the first block left 40 bytes taken.
    HGLOBAL again = GlobalAlloc(GMEM_FIXED, 60);
    EXPECT_NE(again, 0);
    GlobalFree(again);
    GlobalFree(forty);
    EXPECT_EQ(harness::GlobalMemoryInUse(), inUse);
}

TEST_F(LayerTest, ResourcesLoadByNameAndNumber) {
    // Static because the layer keeps the registered pointers and does not copy the data.
    static const PIXEL_LEGEND legend[] = {
        {'.', RGB(192, 192, 192)}, {'#', RGB(0, 0, 128)}, {' ', IMAGE_TRANSPARENT}};
    static const char* const rows[] = {"..#", ".#.", "#.."};
    static const IMAGE_DATA arrow = {3, 3, legend, 3, rows};
    RegisterBitmapResource("ED_MOV_L", &arrow);
    RegisterIconResource("LUMO_ICON", &arrow);
    HBITMAP bitmap = LoadBitmap(instance, "ed_mov_l");  // Names ignore case.
    ASSERT_NE(bitmap, 0);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Rows run from the top and x counts characters, so (2, 0) is the '#' ending the first row and
    // (0, 0) its first '.'.
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 128));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(192, 192, 192));
    // The bitmap has to be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    EXPECT_EQ(LoadBitmap(instance, "ED_ROT_XP"), 0);
    EXPECT_NE(LoadIcon(instance, "LUMO_ICON"), 0);
    EXPECT_NE(LoadIcon(0, IDI_APPLICATION), 0);
    EXPECT_NE(LoadCursor(0, IDC_CROSS), 0);
    EXPECT_EQ(LoadIcon(instance, "LUMO_TRACE_ICON"), 0);
}

TEST_F(LayerTest, ThreeDimensionalControlCallsAreRecorded) {
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);
    Ctl3dColorChange();
    Ctl3dUnregister(instance);
    // Compares the whole record in call order, so no earlier call may be left in it when the test
    // begins.
    EXPECT_EQ(harness::Ctl3dCalls(),
              (std::vector<std::string>{"Ctl3dRegister", "Ctl3dAutoSubclass", "Ctl3dColorChange",
                                        "Ctl3dUnregister"}));
    FARPROC proc = reinterpret_cast<FARPROC>(RecordingProc);
    EXPECT_EQ(MakeProcInstance(proc, instance), proc);
}

}  // namespace
