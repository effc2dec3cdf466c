/*
 * Joins relative names to the source or build folder, reading the environment anew on each call.
 */
#include "testing/paths.h"

#include <cstdlib>

namespace lumo_test {

namespace {

std::string Below(const char* variable, const char* configured, const std::string& relative) {
    const char* dir = std::getenv(variable);
    // An empty variable counts as unset. With LUMO_BINARY_DIR=/tmp/b, LumoPath gives
    // /tmp/b/dos/lumo.
    return std::string(dir != nullptr && *dir != '\0' ? dir : configured) + "/" + relative;
}

}  // namespace

std::string SourcePath(const std::string& relative) {
    return Below("LUMO_SOURCE_DIR", LUMO_SOURCE_DIR, relative);
}

std::string BinaryPath(const std::string& relative) {
    return Below("LUMO_BINARY_DIR", LUMO_BINARY_DIR, relative);
}

std::string LumoPath() { return BinaryPath("dos/lumo"); }

}  // namespace lumo_test
