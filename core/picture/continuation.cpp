#include "core/picture/continuation.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "core/picture/picture_format.h"

namespace picture_format {

Continuation Refused(std::string reason) {
    Continuation c;
    c.verdict = ContinuationVerdict::Refused;
    c.reason = std::move(reason);
    return c;
}

Continuation Finished(int finishedLines, int height) {
    Continuation c;
    c.verdict =
        finishedLines >= height ? ContinuationVerdict::Complete : ContinuationVerdict::Continue;
    c.finishedLines = std::min(finishedLines, height);
    return c;
}

std::string Size(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Why the record of the file does not fit the run, or empty when it does.
std::string Mismatch(const PictureRecord& file, const PictureRecord& run) {
    if (file.sceneHash != run.sceneHash) {
        return "it holds a picture of another scene";
    }
    if (file.width != run.width || file.height != run.height) {
        return "it is " + Size(file.width, file.height) + ", not " + Size(run.width, run.height);
    }
    if (file.aspect != run.aspect) {
        return "it was traced with aspect " + AspectText(file.aspect) + ", not " +
               AspectText(run.aspect);
    }
    if (file.samples != run.samples) {
        return "it was traced with -s" + std::to_string(file.samples) + ", not -s" +
               std::to_string(run.samples);
    }
    return "";
}

bool Missing(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace picture_format

Continuation CheckContinuation(const std::string& name, const PictureFormat& format,
                               const PictureRecord& run) {
    // Only a file is continued. A pipe, a device or a folder is refused before it is opened:
    // opening a pipe to read waits for a writer that may never come, and a device may never end.
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return picture_format::Refused("it is no file");
    }
    return format.check(name, run);
}
