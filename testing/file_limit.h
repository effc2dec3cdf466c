#pragma once

// Disks that fill up, for the tests of saving: a limit on the size of the files this process
// may write (RLIMIT_FSIZE, with SIGXFSZ ignored, so that a write beyond it fails with an
// error as on a full disk instead of ending the process), in this process for a scope or in a
// child process; and a child process that runs as an ordinary user, since the superuser may
// write into any folder.

#include <functional>

namespace lumo_test {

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

// The uid and gid an ordinary user's child runs as (nobody).
constexpr int ORDINARY_ID = 65534;

// The same as an ordinary user: run by the superuser, the child takes ORDINARY_ID as its user
// and group first (a test makes the files it uses that user's); run by anyone else, it stays
// who it is. 254 when the identity cannot be changed.
int RunInChildAsOrdinaryUser(const std::function<int()>& body);

// Whether the tests run as the superuser.
bool IsSuperuser();

}  // namespace lumo_test
