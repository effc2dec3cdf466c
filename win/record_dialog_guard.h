#pragma once

// While a parameter, texture or colour dialog is open, its records must not be freed or moved
// under it from another window. Whoever opens such a dialog holds a RecordDialogGuard for as
// long as the dialog runs (GuardedDialogBoxParam does it); commands that free or move records
// (editor Delete, Load and links; project New, Open and Close) first ask
// RefuseWhileRecordDialogOpen and stop when it says so.

#include "platform/win16/win16.h"

class RecordDialogGuard {
  public:
    RecordDialogGuard();
    ~RecordDialogGuard();
    RecordDialogGuard(const RecordDialogGuard&) = delete;
    RecordDialogGuard& operator=(const RecordDialogGuard&) = delete;
};

// Number of guarded dialogs open in the program right now.
int OpenRecordDialogs();

// True (after ShowParameterDialogOpen) when a guarded dialog is open; false, silently,
// otherwise.
bool RefuseWhileRecordDialogOpen();

// The error box "A parameter dialog is still open !": every refusal because of an open
// parameter dialog shows it.
void ShowParameterDialogOpen();

// DialogBoxParam inside a RecordDialogGuard.
int GuardedDialogBoxParam(HINSTANCE instance, int templateId, HWND owner, DLGPROC proc,
                          LPARAM param);
