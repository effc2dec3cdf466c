// lumo_export_icon SIZE OUT.png: the workbench's icon LUMO_ICON, scaled to SIZE x SIZE, as a
// PNG file for the desktop (the build runs it for each size it installs).

#include <cstdio>
#include <cstdlib>

#include "packaging/icon_image.h"
#include "win/resources/resource_data.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "usage: lumo_export_icon SIZE OUT.png (SIZE 1 to 1024)\n");
        return 2;
    }
    if (!WriteRgbaPng(argv[2], ScaledImage(ImageOfResource(ICON_LUMO), size, size))) {
        std::fprintf(stderr, "lumo_export_icon: could not write '%s'.\n", argv[2]);
        return 1;
    }
    return 0;
}
