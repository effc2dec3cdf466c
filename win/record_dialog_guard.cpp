#include "win/record_dialog_guard.h"

#include "win/error_box.h"

namespace {

// Program-wide on purpose: a dialog opened from one editor must hold off the commands of every
// other editor and of the project window, which share the same records.
int& OpenCount() {
    static int count = 0;
    return count;
}

}  // namespace

RecordDialogGuard::RecordDialogGuard() { ++OpenCount(); }
RecordDialogGuard::~RecordDialogGuard() { --OpenCount(); }

int OpenRecordDialogs() { return OpenCount(); }

bool RefuseWhileRecordDialogOpen() {
    if (OpenCount() == 0) return false;
    ShowParameterDialogOpen();
    return true;
}

void ShowParameterDialogOpen() { ShowErrorBox("A parameter dialog is still open !"); }

int GuardedDialogBoxParam(HINSTANCE instance, int templateId, HWND owner, DLGPROC proc,
                          LPARAM param) {
    RecordDialogGuard guard;
    return DialogBoxParam(instance, MAKEINTRESOURCE(templateId), owner, proc, param);
}
