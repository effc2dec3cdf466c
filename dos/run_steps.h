#pragma once

// Steps of a run that every program tracing lumo's pictures takes the same way (lumo, lumo-mpi):
// the check that the picture does not overwrite the scene, the lines of the run's end, and
// ending by a stop signal.

#include <ctime>

#include "dos/run_settings.h"
#include "platform/dos/console.h"

// True, after saying so, when the picture file is the scene file itself: creating the picture
// would truncate the scene it was asked to show.
bool OutputIsSceneFile(Console& console, const RunSettings& settings);

// "\nTime: hh:mm:ss\n", the whole seconds from start to finish.
void PrintElapsed(Console& console, std::time_t start, std::time_t finish);

// The line of a run stopped with rowsDone of the picture's rows finished from the bottom.
void PrintStopped(Console& console, const RunSettings& settings, int rowsDone);

// The end of a run once the stop signals were caught: a signal that stopped the tracing (or
// came later) ends the program by itself, after the picture was finished and the console said
// so; otherwise the status is returned.
int EndRun(int status, int stopSignal);
