#pragma once

// What the lumo program's tests share: the shared test support of testing/ (running lumo,
// under a pseudo-terminal too, temporary folders, files as bytes, the sample scenes), two
// small scene files, the pictures lumo writes as standard image tools see them, and a picture
// file that keeps its rows in memory (testing/kept_rows.h, also for the benchmarks).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testing/file_bytes.h"
#include "testing/kept_rows.h"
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

// The size of a complete w x h TGA as lumo writes it.
std::size_t TgaBytes(int w, int h);

// The picture's pixels, top line first, red, green, blue (as standard image tools lay them
// out), from the bytes of a TGA: header, then rows bottom first.
lumo_test::Bytes TopDownRgb(const lumo_test::Bytes& tga, int w, int h);

struct PillowPicture {
    bool read = false;  // Pillow opened the file and loaded every pixel
    int width = 0;
    int height = 0;
    lumo_test::Bytes rgb;                      // top line first
    std::map<std::string, std::string> texts;  // a PNG's text chunks
};

// The picture as Pillow (Debian's, as scripts/setup installs it) reads it; dir holds the files
// passed between.
PillowPicture ReadWithPillow(const std::string& path, const lumo_test::TempDir& dir);

// N of the console's "Stopped: N of H lines finished" line; -1 when it holds none.
int StoppedLines(const std::string& out);
