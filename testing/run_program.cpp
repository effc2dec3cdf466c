#include "testing/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "testing/child_process.h"
#include "testing/file_limit.h"
#include "testing/paths.h"

extern char** environ;

namespace lumo_test {

namespace {

// The environment of a child: ours without a desktop display and with the locale given. A
// child's records kept until it exits are no leak to report (in a build with a leak checker).
std::vector<std::string> ChildEnvironment(const std::string& locale) {
    std::vector<std::string> env;
    bool asanOptions = false;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "LC_ALL" ||
            name == "LC_CTYPE" || name == "LANG") {
            continue;
        }
        asanOptions = asanOptions || name == "ASAN_OPTIONS";
        env.push_back(entry);
    }
    env.push_back("LC_ALL=" + locale);
    if (!asanOptions) {
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
    }
    return env;
}

// The program's file: a name with a slash as it is, any other looked up in PATH.
std::string ProgramFile(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string file = dir + "/" + name;
        if (access(file.c_str(), X_OK) == 0) {
            return file;
        }
        start = end + 1;
    }
    return name;  // execve fails with it, and the child ends with 127
}

// Reads both pipes until the child has closed them, showing standard output to watch.
void ReadBoth(int out, int err, pid_t child, const RunOptions& options, Finished* finished) {
    bool watching = static_cast<bool>(options.watch);
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* texts[2] = {&finished->out, &finished->err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && fds[i].revents != 0) {
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    texts[i]->append(buffer, static_cast<std::size_t>(n));
                    if (i == 0 && watching) {
                        watching = options.watch(finished->out, child);
                    }
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
    }
}

}  // namespace

PreparedCommand::PreparedCommand(const std::vector<std::string>& argv, const std::string& locale,
                                 const std::vector<std::string>& extra)
    : path_(argv.empty() ? std::string() : ProgramFile(argv.front())),
      args_(argv),
      env_(ChildEnvironment(locale)) {
    for (const std::string& entry : extra) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(env_, [&](const std::string& e) { return e.starts_with(name); });
        env_.push_back(entry);
    }
    for (std::string& a : args_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
    for (std::string& e : env_) envp_.push_back(e.data());
    envp_.push_back(nullptr);
}

void PreparedCommand::Exec() const {
    // As a shell starts a program in the foreground, whatever the tests were started with (a
    // signal ignored stays ignored across exec, as one started in the background has SIGINT).
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        signal(s, SIG_DFL);
    }
    execve(path_.c_str(), argv_.data(), envp_.data());
    _exit(127);
}

std::vector<std::string> LumoCommand(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {LumoPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

void CollectEnd(pid_t child, Finished* finished) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return;
    }
    if (WIFEXITED(status)) {
        finished->status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        finished->signal = WTERMSIG(status);
    }
}

Finished RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
    Finished finished;
    const PreparedCommand command(argv, options.locale, options.environment);
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return finished;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return finished;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        dup2(in, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (options.fileLimit >= 0) {
            // Writes beyond the limit then fail with an error instead of ending the program.
            LimitFileSize(options.fileLimit);
        }
        if (options.addressSpace >= 0) {
            const rlimit limit{static_cast<rlim_t>(options.addressSpace),
                               static_cast<rlim_t>(options.addressSpace)};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (options.cpuSeconds >= 0) {
            const rlimit limit{static_cast<rlim_t>(options.cpuSeconds),
                               static_cast<rlim_t>(options.cpuSeconds)};
            setrlimit(RLIMIT_CPU, &limit);
        }
        command.Exec();
    }
    close(out[1]);
    close(err[1]);
    if (child < 0) {
        close(out[0]);
        close(err[0]);
        return finished;
    }
    ReadBoth(out[0], err[0], child, options, &finished);
    CollectEnd(child, &finished);
    return finished;
}

Finished RunLumo(const std::vector<std::string>& args, const std::string& locale) {
    return RunProgram(LumoCommand(args), {locale, -1, nullptr, {}});
}

Finished RunLumoWithFileLimit(const std::vector<std::string>& args, long bytes) {
    return RunProgram(LumoCommand(args), {"C", bytes, nullptr, {}});
}

Finished RunLumoWatched(const std::vector<std::string>& args,
                        const std::function<bool(const std::string& out, pid_t child)>& watch) {
    return RunProgram(LumoCommand(args), {"C", -1, watch, {}});
}

}  // namespace lumo_test
