/*
 * Shows a message box without an owner window, modality joined to its style.
 */
#include "win/error_box.h"

void ShowErrorBox(const char* text, UINT modality) {
    MessageBox(0, text, "ERROR", MB_OK | MB_ICONEXCLAMATION | modality);
}
