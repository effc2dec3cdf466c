#include "render/command_line.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/scene/message_value.h"

namespace {

// The decimal integer at the start of text, like atoi ("no number" gives 0), but without
// atoi's undefined result for numbers out of range: those are cut to the int range, which
// every range check then refuses.
int Integer(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

template <class... Args>
std::string Format(const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

}  // namespace

CommandLine ProcessCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    if (argc < 2) {
        line.action = CommandLineAction::Usage;
        return line;
    }
    RunSettings& s = line.settings;
    for (int i = argc - 1; i >= 1; --i) {
        const char* arg = argv[i];
        if (arg[0] != '-') {
            s.sceneName = arg;
            continue;
        }
        const char* value = arg + 2;
        switch (arg[1]) {
            case 'x':
                s.width = Integer(value);
                break;
            case 'y':
                s.height = Integer(value);
                break;
            case 'a':
                s.aspect = std::atof(value);
                break;
            case 'd':
                s.display = true;
                break;
            case 'o':
                s.writeFile = true;
                s.outputName = value;
                break;
            case 'j':
                s.threads = value[0] == '\0' ? -1 : Integer(value);
                if (s.threads == 0) {
                    s.threads = -1;  // "-j0" asks for no thread at all, which cannot trace
                }
                s.threads = std::min(s.threads, MAX_THREADS);
                break;
            case 's':
                s.samples = Integer(value);
                break;
            case 'c':
                s.continueFile = true;
                break;
            default:
                line.action = CommandLineAction::Usage;
                return line;
        }
    }
    return line;
}

std::string CheckSettings(const RunSettings& s) {
    if (s.sceneName.size() > MAX_NAME_LENGTH) {
        return Format("The scene file name is longer than 255 characters: %s.\n",
                      QuotedName(s.sceneName).c_str());
    }
    if (s.writeFile && s.outputName.size() > MAX_NAME_LENGTH) {
        return Format("The output file name is longer than 255 characters: %s.\n",
                      QuotedName(s.outputName).c_str());
    }
    if (s.width < 1 || s.width > MAX_PICTURE_SIZE || s.height < 1 || s.height > MAX_PICTURE_SIZE) {
        return Format("Picture size %d x %d: width and height must be 1 to 32767.\n", s.width,
                      s.height);
    }
    // atof gives infinity for "inf" and numbers beyond the double range, and nan for "nan":
    // neither draws a picture, nor would the record of a stopped one ever match again.
    if (!std::isfinite(s.aspect)) {
        return "The aspect ratio (-a) must be a finite number.\n";
    }
    if (s.threads < 0) {
        return "The thread count (-j) must be a number of 1 or more.\n";
    }
    if (s.samples < 1 || s.samples > MAX_SAMPLES) {
        return "The antialiasing (-s) must be a number of 1 to 16.\n";
    }
    if (s.continueFile && !s.writeFile) {
        return "Continuing (-c) needs the picture file to continue (-o).\n";
    }
    return "";
}
