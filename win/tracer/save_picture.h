#pragma once

// Saving a tracer window's picture as an uncompressed 24-bit TGA file.

#include "platform/win16/win16.h"
#include "win/tracer/trace_state.h"

// Asks for a file name ("TGA-Files (*.tga)", "Alle (*.*)"; an existing file is replaced only
// after the user confirms) and writes the picture as the memory context holds it, bottom line
// first, three bytes blue, green, red per pixel. Lines not traced yet are written as they are
// (black after Trace); pixels beyond a picture bitmap smaller than the picture size, which
// nothing was traced into, are written black. The outcome is reported in a message box whose
// caption is the file name: "Konnte File nicht oeffnen !", "Fehler beim Schreiben !" or
// "Erfolgreich gespeichert" (or, for a folder that takes no new file, a sentence saying so). An
// existing file is replaced only once the new one is complete: a failed save leaves it as it
// was.
// Cancelling the dialog does nothing.
void SavePictureTGA(HWND hwnd, const TRACESTATE* state);
