#pragma once

// A test's own temporary folder: new and empty when made, removed with everything in it when
// the object ends, so tests running side by side never meet each other's files.

#include <string>
#include <vector>

namespace lumo_test {

class TempDir {
  public:
    // The folder's name begins with prefix (one with spaces puts spaces into every path).
    explicit TempDir(const std::string& prefix = "lumo_test_");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir_; }
    // A file or folder of that name in the folder (not created).
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
};

// The names in a folder, hidden ones included, sorted; none when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

}  // namespace lumo_test
