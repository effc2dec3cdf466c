#include "core/file_io/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "core/file_io/replace_target.h"
#include "core/scene/message_value.h"

namespace {

// Names tried before giving up when every one is taken.
constexpr int NAME_TRIES = 100;
// Of the replaced file's name, the temporary name keeps at most this much, so that with its
// dot and suffix it stays within the 255 bytes a folder entry holds.
constexpr std::size_t KEPT_NAME = 200;

// ".keep.sc.k3Xa9Q" beside "keep.sc": hidden from listings and file dialogs while it is being
// written, and telling whose it is should a crash leave it behind.
std::string TemporaryName(const std::string& target, std::mt19937& random) {
    static constexpr char LETTERS[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.find_last_of('/');
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string name = folder + "/." + base.substr(0, KEPT_NAME) + ".";
    std::uniform_int_distribution<int> pick(0, sizeof LETTERS - 2);
    for (int i = 0; i < 6; ++i) name += LETTERS[pick(random)];
    return name;
}

// Gives the new file the old one's owner and group, where the process may (the superuser, or
// an owner changing to another of its groups), then its permission bits, after the owner since
// a change of owner clears the set-user and set-group bits. False when the bits cannot be set.
bool TakeOwnerAndMode(int fd, const ReplaceTarget& target) {
    struct stat info {};
    if (fstat(fd, &info) == 0 && (info.st_uid != target.owner || info.st_gid != target.group)) {
        if (fchown(fd, target.owner, target.group) != 0) {
            [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), target.group);
        }
    }
    return fchmod(fd, target.mode) == 0;
}

// Writes what the folder holds to the disk, so that the rename survives a crash; the
// replacement has happened whatever this reports.
void SyncFolder(const std::string& path) {
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// fsync, where the file has a disk behind it (a few file systems answer EINVAL for "nothing to
// do"); false when what was written did not reach the disk.
bool SyncFile(std::FILE* file) { return fsync(fileno(file)) == 0 || errno == EINVAL; }

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

ReplaceStatus FileReplacement::Begin(const std::string& name) {
    Abandon();
    error_ = 0;
    bytes_ = 0;
    onDisk_ = false;
    mode_ = 0;
    const ReplaceTarget target = FindReplaceTarget(name);
    switch (target.kind) {
        case TargetKind::NotWritable:
            error_ = target.error;
            return ReplaceStatus::CannotCreate;
        case TargetKind::InPlace:
            file_ = std::fopen(name.c_str(), "wb");
            if (file_ != nullptr) return ReplaceStatus::Ok;
            error_ = errno;
            return ReplaceStatus::CannotCreate;
        case TargetKind::NewFile:
        case TargetKind::RegularFile:
            break;
    }

    // An existing file's replacement is private until it has the old one's permissions; a new
    // name gets the usual ones, the umask and a default access list applied by the system.
    const bool existing = target.kind == TargetKind::RegularFile;
    std::mt19937 random(std::random_device{}());
    int fd = -1;
    std::string temporary;
    for (int tries = 0; fd < 0 && tries < NAME_TRIES; ++tries) {
        temporary = TemporaryName(target.path, random);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                  existing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        if (errno == ENOSPC || errno == EDQUOT) return ReplaceStatus::WriteFailed;
        // The folder refuses a new file, but the old one could be written in place.
        if (existing && (errno == EACCES || errno == EPERM)) {
            return ReplaceStatus::FolderNotWritable;
        }
        error_ = errno;
        return ReplaceStatus::CannotCreate;
    }
    temporary_ = temporary;
    target_ = target.path;
    onDisk_ = true;
    if (existing) mode_ = target.mode;
    if (existing && !TakeOwnerAndMode(fd, target)) {
        error_ = errno;
        close(fd);
        Abandon();
        return ReplaceStatus::CannotCreate;
    }
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        error_ = errno;
        close(fd);
        Abandon();
        return ReplaceStatus::CannotCreate;
    }
    return ReplaceStatus::Ok;
}

bool FileReplacement::Flush() {
    const long position = std::ftell(file_);
    if (position > 0) bytes_ = static_cast<std::uint64_t>(position);
    // An error the writer met (and perhaps passed over) stays on the stream until here.
    if (std::ferror(file_) || std::fflush(file_) != 0) return false;
    // A write by a process without the right to keep them clears the set-user and set-group
    // bits: they come back once the last byte is written.
    if ((mode_ & (S_ISUID | S_ISGID)) != 0 && fchmod(fileno(file_), mode_) != 0) return false;
    return !onDisk_ || SyncFile(file_);
}

ReplaceStatus FileReplacement::Rename() {
    if (temporary_.empty()) return ReplaceStatus::Ok;  // written in place
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Abandon();
        return ReplaceStatus::NotReplaced;
    }
    temporary_.clear();
    SyncFolder(target_);
    return ReplaceStatus::Ok;
}

ReplaceStatus FileReplacement::PutInPlace() {
    if (file_ == nullptr) return ReplaceStatus::WriteFailed;
    if (temporary_.empty()) return ReplaceStatus::Ok;  // in place already: nothing to wait for
    if (!Flush()) {
        Abandon();
        return ReplaceStatus::WriteFailed;
    }
    return Rename();
}

ReplaceStatus FileReplacement::Commit() {
    if (file_ == nullptr) return ReplaceStatus::WriteFailed;
    bool written = Flush();
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (!written) {
        Abandon();
        return ReplaceStatus::WriteFailed;
    }
    return Rename();
}

void FileReplacement::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

std::string DescribeReplaceStatus(ReplaceStatus status, const std::string& name) {
    const std::string quoted = QuotedName(name);
    switch (status) {
        case ReplaceStatus::Ok:
            return quoted + " was written completely.";
        case ReplaceStatus::CannotCreate:
            return "Could not create " + quoted + ".";
        case ReplaceStatus::FolderNotWritable:
            return "Could not write " + quoted +
                   ": its folder does not allow a new file to be made in it, so the file was "
                   "left as it was.";
        case ReplaceStatus::WriteFailed:
            return "Could not write " + quoted + ".";
        case ReplaceStatus::NotReplaced:
            return "Could not write " + quoted +
                   ": the new file could not take the place of the old one, which was left as "
                   "it was.";
    }
    return quoted + ": unknown error.";
}
