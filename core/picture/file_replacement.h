#pragma once

// A file written under a temporary name in the folder of its final name, and put in its place
// by a rename only when it is complete. Whatever ends the program, the final name leads to a
// whole file: the one that was there before, or the new one. A name that is a symbolic link
// has the file it leads to replaced.

#include <cstdio>
#include <string>

class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Removes the temporary file when it was not put in place.
    ~FileReplacement();

    // Creates the temporary file. False when it cannot be created, or when the final name
    // leads to something that is no file this program may write (a folder, a read-only file).
    bool Begin(const std::string& name);

    // The temporary file, open for writing; null before Begin.
    std::FILE* file() { return file_; }

    // Flushes and closes the temporary file and renames it to the final name. False when a
    // byte did not reach the file or the rename failed; the final name is then left as it was.
    bool Commit();

    // Closes and removes the temporary file.
    void Abandon();

  private:
    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};
