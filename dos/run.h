#pragma once

// One run of lumo from start to end: banner, command line, scene, picture, time. Returns the
// exit status (0, or 255 for a run that failed).

int RunLumo(int argc, const char* const* argv);
