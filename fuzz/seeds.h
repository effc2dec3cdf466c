#pragma once

// The seed corpora of the fuzzing harnesses: files the programs really read.
//
// - Scene seeds: the committed sample scenes as they are, and a scene a workbench session
//   makes (one object of every kind, an AND and an AND NOT link, a second layer, more stops).
// - Object, texture and colour seeds: every object of those scenes (top-level, linked,
//   operand and light) as the editor's Save writes it, every texture list as the texture
//   dialog's Save writes it, every colour table as the colour-table dialog's Save writes it.
// - Text seeds: the committed text samples as they are, and every structure above as the
//   workbench's Save writes it to a .yaml and to a .json name.
//
// - Continue seeds: pictures of the continued run (program_checks.h) as lumo leaves them,
//   stopped (TGA and PNG with their record), cut short and complete.
// - Command-line seeds: lumo's arguments as users give them.
//
// The workbench's records come from its own record makers and allocator, so their hmem words
// are the ones the workbench stores.

#include <cstdint>
#include <string>
#include <vector>

struct Seed {
    std::string
        reader;  // the FuzzedReader it feeds: "scene", "object", "texture", "colour", "text", ...
    std::string name;  // a file name for it, unique per reader
    std::vector<std::uint8_t> bytes;
};

// Every seed, each distinct file once per reader. samplesDir holds the sample scenes (*.sc).
std::vector<Seed> MakeSeeds(const std::string& samplesDir);
