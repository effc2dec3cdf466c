/*
 * Gives the dialogs' refusals the same message the editors use.
 */
#include "win/dialogs/dialog_conflicts.h"

#include "win/record_dialog_guard.h"

void ReportShownElsewhere() { ShowParameterDialogOpen(); }
