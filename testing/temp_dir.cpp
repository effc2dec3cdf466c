/*
 * Creates a uniquely named folder under the system's temporary path, deletes it again, and lists
 * the names in a folder.
 */
#include "testing/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lumo_test {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name. On failure dir_
    // stays empty, which tells the destructor to remove nothing.
    if (mkdtemp(pattern.data()) != nullptr) {
        dir_ = pattern;
    } else {
        ADD_FAILURE() << "cannot make a temporary folder " << pattern;
    }
}

TempDir::~TempDir() {
    if (!dir_.empty()) {
        std::error_code ignored;
        // The error code keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ignored);
    }
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace lumo_test
