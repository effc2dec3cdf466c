#pragma once

// The editor windows' keys (EditAccelerators: Ctrl+Z, Ctrl+Y) in every message loop of the
// workbench.
//
// WINMAIN's loop, the tracer's line loop and the tool strip's repeat loop hand every message
// to DispatchWorkbenchMessage; the loops of modal dialogs offer theirs through the message
// filter hook StartWorkbench installs (AcceleratorFilter), so an editor's keys work while a
// parameter dialog of another editor is open. A key belongs to the top-level window it was
// typed in (the window itself or a child inside it, as the tool strip and its fields are);
// when that window is an editor, its table turns the key into the command of its menu item.
// Keys typed in a dialog stay the dialog's.

#include "platform/win16/win16.h"

// True when the message was an editor's key and its command went (or was refused by the
// grayed menu item); the message is then neither translated nor dispatched.
bool TranslateWorkbenchAccelerator(MSG* msg);

// TranslateWorkbenchAccelerator, or else TranslateMessage and DispatchMessage.
void DispatchWorkbenchMessage(MSG* msg);

// The WH_MSGFILTER hook procedure: offers the messages of modal dialog loops to
// TranslateWorkbenchAccelerator.
LRESULT AcceleratorFilter(int code, WPARAM wParam, LPARAM lParam);
