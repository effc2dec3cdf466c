#pragma once

// The message boxes the harness recorded, for assertions.

#include <string>

#include "platform/win16/harness.h"

// The texts of the message boxes shown since the last ClearShownDialogs, joined by "|".
std::string ShownMessageTexts();

// The one message box shown since the last ClearShownDialogs (a failure of the test when there
// were none or several).
harness::ShownDialog OnlyMessageBox();
