#include "win/dialogs/dialog_conflicts.h"

void ReportShownElsewhere() {
    MessageBox(0, "A parameter dialog is still open !", "ERROR",
               MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
}
