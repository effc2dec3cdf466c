// Writes the seed corpora: lumo_make_fuzz_seeds SAMPLES_DIR CORPUS_DIR puts every seed of
// fuzz/seeds.h into CORPUS_DIR/<reader>/ (the folders are made as needed).

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/seeds.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumo_make_fuzz_seeds SAMPLES_DIR CORPUS_DIR\n");
        return 2;
    }
    int written = 0;
    for (const Seed& seed : MakeSeeds(argv[1])) {
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / seed.reader;
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / seed.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                  static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", (dir / seed.name).c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d seeds in %s\n", written, argv[2]);
    return 0;
}
