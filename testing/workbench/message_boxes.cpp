/*
 * Picks the message boxes out of the harness's list of shown dialogs, passing over the other
 * kinds.
 */
#include "testing/workbench/message_boxes.h"

#include <gtest/gtest.h>

std::string ShownMessageTexts() {
    std::string texts;
    for (const harness::ShownDialog& d : harness::ShownDialogs()) {
        if (d.kind != harness::DialogKind::MessageBox) continue;
        // Texts "a" and "b" give "a|b"; an empty first text leaves no bar.
        if (!texts.empty()) texts += "|";
        texts += d.text;
    }
    return texts;
}

harness::ShownDialog OnlyMessageBox() {
    harness::ShownDialog found{};
    int count = 0;
    for (const harness::ShownDialog& d : harness::ShownDialogs()) {
        if (d.kind == harness::DialogKind::MessageBox) {
            found = d;
            ++count;
        }
    }
    // A failed expectation does not return, so the caller still gets the last box, or an empty one
    // if there was none.
    EXPECT_EQ(count, 1) << ShownMessageTexts();
    return found;
}
