/*
 * Runs the lumo executable as a child process and gathers what it prints, through two pipes (Run)
 * or through a pseudo-terminal (StartInTerminal and the two functions on top of it). In each case
 * a fork sets up the child's descriptors, Exec replaces the child with lumo, and the parent reads
 * until the other end is closed. Only then does it wait for the child and let Collect note how it
 * ended; waiting first could hang, since a child blocks once its output buffer is full. The
 * remaining helpers find the executable and the samples, and handle temporary folders, bytes and
 * small scene files.
 */
#include "dos/lumo_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/scene/record_list.h"
#include "core/scene/scene_defaults.h"
#include "core/scene/scene_file.h"

extern char** environ;

namespace lumo_test {

namespace {

// The environment of a child: ours without a desktop display and with the locale given.
std::vector<std::string> ChildEnvironment(const std::string& locale) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // LC_ALL overrides the other two locale variables; all three are dropped so that the entry
        // added below is the one locale setting the child sees.
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "LC_ALL" ||
            name == "LC_CTYPE" || name == "LANG") {
            continue;
        }
        env.push_back(entry);
    }
    env.push_back("LC_ALL=" + locale);
    return env;
}

// argv and envp hold bare pointers into program, copies and env. Those strings must therefore stay
// alive and unmoved until execve, which is why each vector is complete before its pointers are
// taken.
[[noreturn]] void Exec(const std::vector<std::string>& args, const std::string& locale) {
    std::vector<std::string> env = ChildEnvironment(locale);
    std::vector<char*> argv;
    std::string program = LumoPath();
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only when execve failed. _exit skips the exit handlers and stdio buffers inherited
    // from the test process, which would otherwise run or be flushed twice. The test sees status
    // 127, the shell's number for a command not found.
    _exit(127);
}

// Sets one of the two fields: after a signal, status keeps its -1, and after a normal exit, signal
// keeps its 0.
void Collect(Finished* finished, int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        finished->status = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        finished->signal = WTERMSIG(waitStatus);
    }
}

// Covers the local and input flags alone; a change to the output or control flags does not show in
// the text.
std::string LocalModes(int fd) {
    termios mode{};
    tcgetattr(fd, &mode);
    char text[64];
    std::snprintf(text, sizeof text, "lflag=%#lx iflag=%#lx",
                  static_cast<unsigned long>(mode.c_lflag),
                  static_cast<unsigned long>(mode.c_iflag));
    return text;
}

}  // namespace

std::string LumoPath() {
    if (const char* dir = std::getenv("LUMO_BINARY_DIR")) {
        const std::string path = std::string(dir) + "/dos/lumo";
        // The folder from the environment counts only if it holds an executable lumo; otherwise
        // the path built into the tests is used.
        if (access(path.c_str(), X_OK) == 0) {
            return path;
        }
    }
    return LUMO_EXECUTABLE;
}

std::string SourcePath(const std::string& relative) {
    const char* dir = std::getenv("LUMO_SOURCE_DIR");
    return std::string(dir != nullptr ? dir : LUMO_SOURCE_DIR_DEFAULT) + "/" + relative;
}

std::vector<std::string> SampleScenes() {
    std::vector<std::string> scenes;
    const std::filesystem::path dir = SourcePath("samples");
    // directory_iterator would throw on a missing folder, so that case gives an empty list.
    if (!std::filesystem::is_directory(dir)) {
        return scenes;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".sc") {
            scenes.push_back(entry.path().string());
        }
    }
    // The iterator's order is unspecified; sorting gives the same order on every run.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

namespace {

// A negative fileLimit means no limit. If the pipes cannot be made, the result keeps status -1 and
// signal 0.
Finished Run(const std::vector<std::string>& args, const std::string& locale, long fileLimit) {
    int out[2], err[2];
    Finished finished;
    if (pipe(out) != 0 || pipe(err) != 0) {
        return finished;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        if (fileLimit >= 0) {
            // Writes beyond the limit then fail with an error instead of ending the program.
            signal(SIGXFSZ, SIG_IGN);
            // Both the limit and the ignored signal survive execve, so they hold for lumo itself.
            const rlimit limit{static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        Exec(args, locale);
    }
    // The parent must give up its write ends: while it held them, the pipes would never report
    // their end and the loop below would not finish.
    close(out[1]);
    close(err[1]);
    // Both pipes are watched together. Reading one to its end first could hang with the child
    // blocked on the other, full one.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&finished.out, &finished.err};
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
                } else {
                    close(fds[i].fd);
                    // poll skips an entry with a negative descriptor and sets its revents to 0, so
                    // the closed pipe is not read again.
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    Collect(&finished, status);
    return finished;
}

// A new pseudo-terminal of the given size (none: the system's) with a child process whose
// standard input, output and error are the terminal; the child runs inChild and never returns.
// The terminal's modes are taken before the child starts, so the child cannot change them
// first. Returns the child's id (negative when none could be started) and the master side.
template <class Child>
pid_t StartInTerminal(const winsize* size, std::string* modesBefore, int* master, Child inChild) {
    int slave = -1;
    if (openpty(master, &slave, nullptr, nullptr, size) != 0) {
        return -1;
    }
    *modesBefore = LocalModes(*master);
    const pid_t child = fork();
    if (child == 0) {
        close(*master);
        // Starts a new session with the slave as its controlling terminal and makes it descriptors
        // 0, 1 and 2. Ctrl-C typed at the master can thus reach the child as SIGINT.
        login_tty(slave);
        inChild();
        _exit(127);
    }
    // With the parent's copy closed, reading the master fails once the last process on the
    // terminal has gone, which is what ends the callers' loops.
    close(slave);
    if (child < 0) {
        close(*master);
    }
    return child;
}

}  // namespace

Finished RunLumo(const std::vector<std::string>& args, const std::string& locale) {
    return Run(args, locale, -1);
}

Finished RunLumoWithFileLimit(const std::vector<std::string>& args, long bytes) {
    return Run(args, "C", bytes);
}

TerminalRun RunLumoInTerminal(
    const std::vector<std::string>& args,
    const std::function<bool(const std::string& output, int terminal)>& onOutput) {
    TerminalRun run;
    int master = -1;
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 40;
    const pid_t child =
        StartInTerminal(&size, &run.before, &master, [&] { Exec(args, "C.UTF-8"); });
    if (child < 0) {
        return run;
    }
    bool watching = true;
    std::string& out = run.finished.out;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, -1) < 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break;  // the child has ended and closed the terminal
        }
        out.append(buffer, static_cast<std::size_t>(n));
        // onOutput gets the whole text so far, so a phrase split between two reads is still found.
        // After it returns false the loop keeps reading, so lumo does not block on a full
        // terminal.
        if (watching) {
            watching = onOutput(out, master);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    Collect(&run.finished, status);
    // On Linux the master side reports the modes of the terminal itself, so they can still be read
    // after the child has ended.
    run.after = LocalModes(master);
    close(master);
    return run;
}

TerminalRun RunLumoInTerminalBackground(const std::vector<std::string>& args) {
    TerminalRun run;
    int master = -1;
    const pid_t child = StartInTerminal(nullptr, &run.before, &master, [&] {
        // The session leader stays in the foreground; lumo runs in a group of its own.
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            Exec(args, "C.UTF-8");
        }
        // Parent and child both set the group, so it is in place whichever of them runs first.
        setpgid(job, job);
        int status = 0;
        // WUNTRACED makes the wait return for a stopped job too; without it, a job stopped by the
        // terminal would be waited for endlessly.
        waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            kill(job, SIGKILL);
            waitpid(job, &status, 0);
            _exit(STOPPED_BY_THE_TERMINAL);
        }
        // The test sees this middle process and not lumo, so a signal that ended lumo arrives as a
        // status: signal 11 becomes 139, while Finished::signal stays 0.
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    });
    if (child < 0) {
        return run;
    }
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, -1) < 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        run.finished.out.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    waitpid(child, &status, 0);
    Collect(&run.finished, status);
    run.after = LocalModes(master);
    close(master);
    return run;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumo_test_XXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern itself, so pattern must be a modifiable
    // string.
    if (mkdtemp(pattern.data()) != nullptr) {
        dir_ = pattern;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, as a destructor must
    // not.
    std::filesystem::remove_all(dir_, ignored);
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The stream-buffer iterator skips no whitespace. A file that cannot be opened gives an empty
    // vector, just like an empty file.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    // Opening this way empties an existing file first, so nothing of a longer old one remains.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

namespace {

void Write(const std::string& path, SCENE* scene) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        WriteScene(file, scene);
        std::fclose(file);
    }
}

}  // namespace

void WriteEmptyScene(const std::string& path) {
    HeapAllocator alloc;
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);
    Write(path, scene);
    ReleaseScene(alloc, scene);
}

void WriteSphereScene(const std::string& path) {
    HeapAllocator alloc;
    SCENE* scene = NewRecord<SCENE>(alloc);
    SetSceneDefaults(scene);

    // The records nest: an object has a list of layers (TEX), and each layer a list of colours
    // (COL). The parent has to exist before anything can be put in its list.
    ED_OBJ* sphere = CreateInList<ED_OBJ>(alloc, &scene->objects, nullptr);
    SetObjectDefaults(sphere, TYPE_SPHERE);
    sphere->size = VECTOR{40.0, 40.0, 40.0};
    TEX* tex = CreateInList<TEX>(alloc, &sphere->tex, nullptr);
    SetTexDefaults(tex);
    COL* col = CreateInList<COL>(alloc, &tex->cols, nullptr);
    SetColDefaults(col, 0.5);

    // A light's colour is the colour of its first layer.
    ED_OBJ* light = CreateInList<ED_OBJ>(alloc, &scene->lights, nullptr);
    SetObjectDefaults(light, TYPE_LIGHT);
    light->pos = VECTOR{-100.0, 100.0, -100.0};
    TEX* glow = CreateInList<TEX>(alloc, &light->tex, nullptr);
    SetTexDefaults(glow);
    COL* white = CreateInList<COL>(alloc, &glow->cols, nullptr);
    SetColDefaults(white, 0.5);
    white->r = white->g = white->b = 300.0;

    // The file is written while the records still exist; the release that follows ends their use.
    Write(path, scene);
    ReleaseScene(alloc, scene);
}

}  // namespace lumo_test
