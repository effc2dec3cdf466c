#pragma once

// lumo-scene: converts scene, object, texture and colour-table files between the binary and
// the text form, and checks them.
//
//   lumo-scene text IN        the text form of IN on standard output
//   lumo-scene binary IN OUT  the binary form of IN into OUT
//   lumo-scene check FILE     one line: objects, lights, layers, stops
//   lumo-scene --help         the usage on standard output; --version: the version
//
// IN and FILE may be of either form; "-" reads the input stream (named "standard input" in
// messages), and OUT "-" writes the binary form to the output stream. Whatever the forms, the file
// written gives the same records in memory, in the same order, as the file read. A file already
// under OUT is replaced only once the new one is complete: a failed write leaves it as it was. Exit
// status 0, or 255 when a file is refused or cannot be read or written (the reason on standard
// error); without arguments the usage, status 0.

#include <cstdio>

int RunSceneTool(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                 std::FILE* in = stdin);
