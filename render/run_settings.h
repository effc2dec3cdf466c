#pragma once

// The settings of one lumo run, as the command line leaves them.

#include <string>

// Longest scene or output file name taken.
constexpr std::size_t MAX_NAME_LENGTH = 255;
// Picture width and height are 1 to this (the TGA header and the row offsets are 16-bit).
constexpr int MAX_PICTURE_SIZE = 32767;
// More threads than this are not started, whatever -j asks for.
constexpr int MAX_THREADS = 1024;
// -s takes 1 to this many rays per pixel side.
constexpr int MAX_SAMPLES = 16;

struct RunSettings {
    int width = 320;
    int height = 200;
    double aspect = 0.0;  // 0: use the scene's
    bool display = false;
    bool writeFile = false;
    std::string outputName = "NIL";
    std::string sceneName;
    int threads = 0;            // 0: one per core
    int samples = 1;            // n x n rays per pixel
    bool continueFile = false;  // -c: continue the stopped picture in the output file
};
