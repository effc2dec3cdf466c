#include "core/picture/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The file a name leads to, following symbolic links; the name itself when it leads nowhere.
std::string Resolved(const std::string& name) {
    std::error_code error;
    if (!std::filesystem::is_symlink(name, error)) {
        return name;
    }
    const std::filesystem::path target = std::filesystem::weakly_canonical(name, error);
    return error ? name : target.string();
}

// True when name is free, or an existing regular file this program may write.
bool MayReplace(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(info.st_mode) && access(name.c_str(), W_OK) == 0;
}

// The permissions a file created by fopen gets: everybody may read and write, less the mask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Begin(const std::string& name) {
    Abandon();
    target_ = Resolved(name);
    if (!MayReplace(target_)) {
        return false;
    }
    std::string pattern = target_ + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    temporary_ = pattern;
    fchmod(fd, NewFileMode());
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        close(fd);
        Abandon();
        return false;
    }
    return true;
}

bool FileReplacement::Commit() {
    if (file_ == nullptr) {
        return false;
    }
    const bool flushed = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Abandon();
        return false;
    }
    temporary_.clear();
    return true;
}

void FileReplacement::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
}
