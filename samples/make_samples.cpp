// Writes the sample scenes: lumo_make_samples [directory] (default: the current directory).

#include <cstdio>
#include <string>

#include "samples/sample_scenes.h"

// Exits with 2 for a wrong argument count, 1 when writing fails and 0 on success. Scenes are
// listed on stdout only after WriteSampleFiles succeeds; usage and failure messages go to stderr.
int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: lumo_make_samples [directory]\n");
        return 2;
    }
    const std::string directory = argc == 2 ? argv[1] : ".";
    std::string message;
    if (!WriteSampleFiles(directory, &message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    for (const SampleScene& sample : SampleScenes()) {
        std::printf("%s/%s: %s\n", directory.c_str(), sample.fileName, sample.about);
    }
    return 0;
}
