#pragma once

// What the lumo program's tests share: the shared test support of testing/ (running lumo,
// under a pseudo-terminal too, temporary folders, files as bytes, the sample scenes) and two
// small scene files.

#include <string>

#include "testing/file_bytes.h"
#include "testing/paths.h"
#include "testing/run_program.h"
#include "testing/scene_files.h"
#include "testing/temp_dir.h"
#include "testing/terminal_run.h"

// A scene with the creation defaults (aspect 1.3) and no objects.
void WriteEmptyScene(const std::string& path);
// The same camera with a white sphere of radius 40 at the origin and one light, so every
// setting of the camera shows in the picture.
void WriteSphereScene(const std::string& path);
