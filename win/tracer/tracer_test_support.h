#pragma once

// Shared pieces of the tracer window's tests: a started workbench (the shared fixture of
// testing/workbench/, with the tracer's, the editor's and the dialogs' procedures) with a small
// scene in its project, tracer windows of a chosen client size, the picture the engine gives
// for the scene, and a watcher that records the window titles a trace shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/scene/record_list.h"
#include "core/scene/records.h"
#include "platform/win16/win16.h"
#include "testing/workbench/workbench_fixture.h"

class TracerTest : public WorkbenchFixture {
  protected:
    TracerTest();
    void SetUp() override;

    // A new tracer window of the project with the given client size.
    HWND OpenTracer(int width, int height);
};

// Chooses Trace in the tracer window and lets the trace run to its end.
void TraceToTheEnd(HWND tracer);

// Fills an empty scene with a textured sphere, a plane below it and a light.
void BuildTestScene(SCENE* scene);

// An object of the type's defaults at pos with size, of one layer holding one stop of the
// colour (white unless given), linked into the list at head after `after` (null: at the head);
// null when the allocator failed.
ED_OBJ* AddObject(RecordAllocator& alloc, ED_OBJ** head, ED_OBJ* after, std::uint16_t type,
                  VECTOR pos, VECTOR size, COLORREF colour = RGB(255, 255, 255));

// The picture the engine gives for the scene at width x height, row by row from the top, as
// the colours SetPixel would store.
std::vector<COLORREF> EnginePicture(SCENE* scene, int width, int height);

// The colours the window shows in its line.
std::vector<COLORREF> ShownLine(HWND hwnd, int line, int width);

// The engine's colours of one line of the picture.
std::vector<COLORREF> PictureLine(const std::vector<COLORREF>& picture, int line, int width);

// Watches a tracer window at every idle moment of whatever loop runs (in the middle of its
// lines, too): from the moment its trace runs, every change of its title is recorded and
// onTitle may act on it (choose a command, open a window). The watch ends when the window is
// gone, or when its trace has run and stopped. Queue it before choosing Trace. A watch that
// sees no end within a bounded number of idle moments fails the test and ends.
void WatchTrace(HWND tracer, std::vector<std::string>* titles,
                std::function<void(const std::string&)> onTitle = {});

// Runs step at every idle moment of whatever loop runs until it returns true, failing the test
// if that takes more than a bounded number of idle moments. (A step must never pump the loop
// itself.)
void EveryIdleUntil(std::function<bool()> step);

// "0/h", "1/h", ... "last/h".
std::vector<std::string> LineTitles(int first, int last, int height);

// True for a title of the form "hh:mm:ss".
bool IsElapsedTitle(const std::string& title);
