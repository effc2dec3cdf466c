#pragma once

// Disks that fill up and folders that refuse, for the tests of saving: a limit on the size of
// the files this process may write (RLIMIT_FSIZE, with SIGXFSZ ignored, so that a write beyond
// it fails with an error as on a full disk instead of ending the process), in this process for
// a scope or in a child process; and file access checked as an ordinary user's, since the
// superuser may write into any folder.

#include <functional>
#include <string>
#include <vector>

namespace lumo_test {

// From now on no file this process (and what it starts) writes grows beyond bytes: for a child
// process, before it runs its body or program. Only async-signal-safe calls.
void LimitFileSize(long bytes);

// While it lives, no file grows beyond bytes; the limit and the signal's handling before it
// come back at its end. For a test that cannot leave its process (a workbench with its
// windows); every file this process writes meanwhile is limited.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    long oldSoft_;
    void (*oldHandler_)(int);
};

// Runs body in a child process and gives its result, the child's exit status (0 to 255); -1
// when the child ended otherwise or could not be made. body must not use the test's own
// assertions: it reports through its result.
int RunInChild(const std::function<int()>& body);

// The same with a file size limit in the child.
int RunInChildWithFileLimit(long bytes, const std::function<int()>& body);

// The uid and gid an ordinary user's files belong to (nobody).
constexpr int ORDINARY_ID = 65534;

// While it lives, the files this thread opens, makes and removes are checked as an ordinary
// user's when the tests run as the superuser (who may write into any folder); the thread takes
// ORDINARY_ID as its file system user and group, and the superuser's rights over files come
// back at its end. For anyone else nothing changes.
class OrdinaryUserFiles {
  public:
    OrdinaryUserFiles();
    ~OrdinaryUserFiles();
    OrdinaryUserFiles(const OrdinaryUserFiles&) = delete;
    OrdinaryUserFiles& operator=(const OrdinaryUserFiles&) = delete;
};

// Whether an ordinary user may open the file or folder for reading (every folder on the way
// searchable): a test that needs it skips when it is in a folder only the superuser may enter.
bool OrdinaryUserMayOpen(const std::string& path);

// A program's argument vector that runs it as an ordinary user (through setpriv, with ORDINARY_ID
// as user and group) when the tests run as the superuser; as it is otherwise.
std::vector<std::string> OrdinaryUserCommand(const std::vector<std::string>& argv);

// Whether the tests run as the superuser.
bool IsSuperuser();

}  // namespace lumo_test
