#pragma once

// Replacing a file safely. The new content goes to a new file under a temporary name in the
// folder of the file it replaces; only when every byte has been written, flushed to the disk
// and closed without error is it renamed over the old file, in one atomic step. On any failure
// (a full disk, a quota, an I/O error, a writer that gives up) the temporary file is removed
// and the old file is left exactly as it was; whenever the program ends, the name leads to a
// whole file, the old one or the new one.
//
// - A name that is a symbolic link has the file the link leads to replaced; the link stays.
// - The new file keeps the old file's permission bits, and its owner and group where the
//   process may set them. A new name gets what a newly created file gets (0666 less the umask).
// - A name that leads to something other than a regular file or a folder (a terminal, a pipe,
//   /dev/null, /dev/stdout) is written in place, as it always was: there is no file to lose.
// - An existing file that may be written, in a folder where no new file may be made, cannot be
//   replaced safely. It is refused (FolderNotWritable) and left alone: writing it in place
//   would lose it on the first failure.
// - The replacement is a new file: other hard links to the old one keep the old content.
//
//     FileReplacement out;
//     if (out.Begin(name) != ReplaceStatus::Ok) ...;
//     std::fwrite(bytes, 1, size, out.file());
//     if (out.Commit() != ReplaceStatus::Ok) ...;  // else the name now holds the new bytes

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

enum class ReplaceStatus {
    Ok,
    CannotCreate,       // no file this program may write: a missing folder, a folder, a
                        // read-only file, a name that cannot be opened
    FolderNotWritable,  // the file may be written, but its folder takes no new file
    WriteFailed,        // a byte, the flush to the disk or the close failed
    NotReplaced,        // the complete new file could not be renamed over the old one
};

class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Abandons what was not committed.
    ~FileReplacement();

    // Makes the new file for the name (abandoning one begun before). Ok, or why not: then
    // nothing was made and nothing changed.
    ReplaceStatus Begin(const std::string& name);

    // The new file, open for writing from its start; null when nothing is begun.
    std::FILE* file() const { return file_; }

    // Flushes the new file to the disk, closes it and puts it in the place of the old one. Ok
    // only when every byte handed to file() arrived (a write that failed earlier fails here
    // too); otherwise the new file is removed and the old one is left as it was. Nothing is
    // begun afterwards.
    ReplaceStatus Commit();

    // For a file that grows while the work goes on (a picture traced row by row): flushes the
    // new file to the disk and puts it in the place of the old one now, keeping it open, so
    // that what is written to file() from here on goes to the file under its final name. Ok, or
    // why not: then the new file is removed and the old one left as it was. Once in place this
    // does nothing more (it may be called after every part). Commit afterwards flushes and
    // closes the file; Abandon only closes it.
    ReplaceStatus PutInPlace();

    // Closes and removes the new file; the old one stays as it was. Once the new file is in
    // place, only closes it.
    void Abandon();

    // The bytes handed to file() up to the last Commit, for messages.
    std::uint64_t bytes() const { return bytes_; }

    // Why the last Begin gave CannotCreate, as the system says it (an errno value: ENOENT for
    // a missing folder, EISDIR for a folder, EACCES for a file or folder that may not be
    // written); 0 after a Begin that gave anything else.
    int error() const { return error_; }

  private:
    // Flushes and, for a file on a disk, syncs the stream; false when a byte did not arrive.
    bool Flush();
    // Renames the new file over the old one (nothing to do in place); on failure abandons it.
    ReplaceStatus Rename();

    std::string target_;     // the file replaced, links resolved
    std::string temporary_;  // the new file's name; empty when writing in place
    std::FILE* file_ = nullptr;
    bool onDisk_ = false;  // a regular file, which fsync brings to the disk
    mode_t mode_ = 0;      // the old file's permission bits, for a replacement
    std::uint64_t bytes_ = 0;
    int error_ = 0;
};

// A sentence for the user naming the file, for the statuses that say more than "could not
// open" or "could not write", e.g. "Could not write 'a.sc': its folder does not allow a new
// file to be made in it, so the file was left as it was."
std::string DescribeReplaceStatus(ReplaceStatus status, const std::string& name);
