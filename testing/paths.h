#pragma once

// Where the tests find the tree and the build: the source folder this build was configured
// from and its build folder, unless LUMO_SOURCE_DIR or LUMO_BINARY_DIR in the environment
// name others (as when the tests of one tree run against another build).

#include <string>

namespace lumo_test {

// A path below the source folder: SourcePath("samples/demo.sc").
std::string SourcePath(const std::string& relative);
// A path below the build folder: BinaryPath("scene_tool/lumo-scene").
std::string BinaryPath(const std::string& relative);
// The lumo program of this build.
std::string LumoPath();

}  // namespace lumo_test
