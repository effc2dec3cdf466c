#pragma once

// Helpers of the shell's tests: an allocator that runs out on purpose, and checks of the
// message boxes the harness recorded.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/scene/record_list.h"
#include "platform/win16/harness.h"

// Serves the first `allowed` allocations from the C heap and fails every later one.
class RunningOutAllocator final : public RecordAllocator {
  public:
    explicit RunningOutAllocator(int allowed) : allowed_(allowed) {}
    void* Allocate(std::size_t size) override {
        if (allowed_ <= 0) return nullptr;
        --allowed_;
        return heap_.Allocate(size);
    }
    void Release(RECORD* record) override { heap_.Release(record); }
    int live() const { return heap_.live(); }

  private:
    HeapAllocator heap_;
    int allowed_;
};

// The texts of the message boxes shown since the last ClearShownDialogs, joined by "|".
inline std::string ShownMessageTexts() {
    std::string texts;
    for (const harness::ShownDialog& d : harness::ShownDialogs()) {
        if (d.kind != harness::DialogKind::MessageBox) continue;
        if (!texts.empty()) texts += "|";
        texts += d.text;
    }
    return texts;
}

// The one message box shown since the last ClearShownDialogs.
inline harness::ShownDialog OnlyMessageBox() {
    harness::ShownDialog found{};
    int count = 0;
    for (const harness::ShownDialog& d : harness::ShownDialogs()) {
        if (d.kind == harness::DialogKind::MessageBox) {
            found = d;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << ShownMessageTexts();
    return found;
}

// A test fixture with the layer started and a clean slate of windows and recorded dialogs.
class HarnessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        instance = harness::Start();
        harness::ClearShownDialogs();
    }
    void TearDown() override { harness::Reset(); }
    HINSTANCE instance = 0;
};
