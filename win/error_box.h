#pragma once

// The workbench's error box: the text under the caption "ERROR", an OK button and the
// exclamation icon. System-modal, as start-up, allocation, file and refusal errors are, unless
// the caller names another modality.

#include "platform/win16/win16.h"

void ShowErrorBox(const char* text, UINT modality = MB_SYSTEMMODAL);
