/*
 * Limits file sizes and lowers file rights, for a scope or in a forked child. The two scope
 * classes set process or thread state in their constructors and put it back in their destructors.
 * The child helpers need no such undoing, since their changes end with the child.
 */
#include "testing/file_limit.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumo_test {

void LimitFileSize(long bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit moves; the hard limit is written back as read, which lets FileSizeLimit
    // raise the soft one again.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::FileSizeLimit(long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft_ = static_cast<long>(limit.rlim_cur);
    // The handler must be saved before LimitFileSize runs, whose own signal call would otherwise
    // leave only SIG_IGN to save.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(bytes);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldSoft_);
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, oldHandler_);
}

int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    // _exit keeps the child from running the parent's exit handlers and flushing its copied stdio
    // buffers. Only the low eight bits arrive: a result of 256 reads as 0.
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int RunInChildWithFileLimit(long bytes, const std::function<int()>& body) {
    return RunInChild([&] {
        LimitFileSize(bytes);
        return body();
    });
}

OrdinaryUserFiles::OrdinaryUserFiles() {
    if (IsSuperuser()) {
        setfsgid(ORDINARY_ID);
        setfsuid(ORDINARY_ID);
    }
}

OrdinaryUserFiles::~OrdinaryUserFiles() {
    // setfsuid leaves the effective uid at 0, so this test still answers as it did in the
    // constructor.
    if (IsSuperuser()) {
        setfsuid(0);
        setfsgid(0);
    }
}

bool OrdinaryUserMayOpen(const std::string& path) {
    OrdinaryUserFiles ordinary;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

std::vector<std::string> OrdinaryUserCommand(const std::vector<std::string>& argv) {
    if (!IsSuperuser()) return argv;
    const std::string id = std::to_string(ORDINARY_ID);
    std::vector<std::string> command = {"setpriv", "--reuid=" + id, "--regid=" + id,
                                        "--clear-groups"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

bool IsSuperuser() { return geteuid() == 0; }

}  // namespace lumo_test
