#include "core/file_io/replace_target.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Links followed before a name counts as a loop, as the system's own path lookup allows.
constexpr int MAX_LINKS = 40;

// The text a symbolic link holds; empty when it cannot be read.
std::string LinkText(const std::string& path) {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t got = readlink(path.c_str(), buffer.data(), buffer.size());
        if (got < 0) return {};
        if (static_cast<std::size_t>(got) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(got));
        }
        buffer.resize(2 * buffer.size());
    }
}

// The name with every symbolic link on its last part followed (a link to a link, a link to a
// name not made yet); false for a loop or a link that cannot be read. The folders on the way
// need no resolving: the new file is made in the same folder either way.
bool FollowLinks(std::string* path) {
    for (int links = 0; links <= MAX_LINKS; ++links) {
        struct stat info {};
        if (lstat(path->c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        const std::string text = LinkText(*path);
        if (text.empty()) return false;
        // A relative link is relative to the folder that holds it.
        *path = text[0] == '/' ? text : FolderOf(*path) + "/" + text;
    }
    errno = ELOOP;
    return false;
}

// Whether the program may open the existing file for writing, as it did before it replaced
// files (the test has no effect on the file).
bool MayWrite(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

ReplaceTarget FindReplaceTarget(const std::string& name) {
    ReplaceTarget target;
    target.path = name;
    target.error = ENOENT;
    if (name.empty()) return target;
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // /dev/stdout, a pipe, a terminal: opened by the name as given, its links followed by
        // the system (the link text of a pipe names no file).
        target.kind = S_ISDIR(info.st_mode) ? TargetKind::NotWritable : TargetKind::InPlace;
        if (S_ISDIR(info.st_mode)) target.error = EISDIR;
        return target;
    }
    if (!FollowLinks(&target.path)) {
        target.error = errno;
        return target;
    }
    if (stat(target.path.c_str(), &info) != 0) {
        // A name to be made; a missing folder shows when the new file is made in it.
        if (errno == ENOENT) target.kind = TargetKind::NewFile;
        target.error = errno;
        return target;
    }
    // Something else than a file only when the name changed since it was first looked at.
    target.error = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
    if (!S_ISREG(info.st_mode)) return target;
    if (!MayWrite(target.path)) {
        target.error = errno;
        return target;
    }
    target.kind = TargetKind::RegularFile;
    target.mode = info.st_mode & 07777;
    target.owner = info.st_uid;
    target.group = info.st_gid;
    return target;
}
