#pragma once

// SIGINT, SIGTERM and SIGHUP as requests to stop, for a program that has work to finish before
// it ends (a picture file to complete). While the signals are caught, the first of them that
// arrives only is recorded: the program polls StopSignal, finishes, and ends with
// EndByStopSignal the way the signal would have ended it. A second one ends the program at
// once, as does any of them while the signals are not caught. A signal the program was started
// with ignored (as nohup ignores SIGHUP) stays ignored.

// From now on the stop signals are recorded instead of ending the program.
void CatchStopSignals();

// Back to ending the program at once. Returns the stop signal that arrived while they were
// caught, 0 for none; it is no longer recorded, and the caller ends the program for it.
int ReleaseStopSignals();

// The stop signal recorded, 0 for none. Cheap enough to ask after every pixel.
int StopSignal();

// Gives the terminal its modes back and ends the program by the signal.
[[noreturn]] void EndByStopSignal(int signalNumber);

// For the layer's signal handler: true when the signal was recorded as a request to stop
// (and must not end the program). Async-signal-safe.
bool TakeStopSignal(int signalNumber);
