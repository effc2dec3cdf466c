#pragma once

// What a name to be replaced leads to: the file behind its symbolic links, and whether that is
// a new name, an existing regular file (with its permissions and owner), something written in
// place (a device, a pipe), or nothing this program may write.

#include <sys/types.h>

#include <string>

enum class TargetKind {
    NewFile,      // nothing there yet: a file is made
    RegularFile,  // an existing file this program may write
    InPlace,      // a device, a pipe or a terminal: written as it is
    NotWritable,  // a folder, a read-only file, a link loop, a folder missing on the way
};

struct ReplaceTarget {
    TargetKind kind = TargetKind::NotWritable;
    std::string path;  // the file to replace or create, every link on the name followed
    mode_t mode = 0;   // an existing file's permission bits
    uid_t owner = 0;
    gid_t group = 0;
    int error = 0;  // NotWritable: the system's reason (an errno value, EISDIR for a folder)
};

ReplaceTarget FindReplaceTarget(const std::string& name);

// The folder a file of that path lies in ("." for a bare name).
std::string FolderOf(const std::string& path);
