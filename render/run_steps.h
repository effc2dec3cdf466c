#pragma once

// Steps of a run that every program tracing lumo's pictures takes the same way (lumo, lumo-mpi):
// the beginning of the picture, the lines of the run's end, and ending by a stop signal.

#include <cstdint>
#include <ctime>

#include "render/output_file.h"
#include "render/run_settings.h"
#include "platform/dos/console.h"

// The beginning of the picture, once the scene is read: a picture file that is not the scene
// file itself (creating it would truncate the scene it was asked to show) is checked, the
// picture file, if the settings ask for one, is started, with what the console says about it,
// and then the stop signals are caught (from then on a stop signal lets the picture be
// finished before it ends the program). Tracing goes on when start is OutputStart::Trace
// (file null for no file); otherwise the run ends with PictureEndStatus.
StartedOutput BeginPicture(Console& console, const RunSettings& settings, std::uint64_t sceneHash,
                           double aspect);

// The exit status of a run that BeginPicture ends: 0 for nothing left to trace, else 255.
int PictureEndStatus(const StartedOutput& output);

// "\nTime: hh:mm:ss\n", the whole seconds from start to finish.
void PrintElapsed(Console& console, std::time_t start, std::time_t finish);

// The line of a run stopped with rowsDone of the picture's rows finished from the bottom.
void PrintStopped(Console& console, const RunSettings& settings, int rowsDone);

// The end of a run once the stop signals were caught: a signal that stopped the tracing (or
// came later) ends the program by itself, after the picture was finished and the console said
// so; otherwise the status is returned.
int EndRun(int status, int stopSignal);
