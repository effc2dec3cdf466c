/*
 * Defines the shared console texts; the extern declarations in texts.h give these const arrays
 * external linkage, which they would lack without the include.
 */
#include "render/texts.h"

const char BANNER[] = "\x1b[1;44m     Lumo     \x1b[0m  A ray tracer by the Lumo team\n\n";

const char USAGE_SIZE[] = "   -xnnn -ynnn Width and Height\n";
const char USAGE_ASPECT[] = "   -an.nnn     Aspect ratio\n";
const char USAGE_OUTPUT[] = "   -ofname     Save as TGA file 'fname'\n";
// The upper limit repeats MAX_SAMPLES (run_settings.h) by hand, so change both together.
const char USAGE_SAMPLES[] =
    "   -sn         Antialiasing: n x n rays per pixel, 1 to 16 (default: 1)\n";
const char USAGE_CONTINUE[] = "   -c          Continue the stopped picture in the -o file\n";

const char USAGE_CONTACT[] =
    "\nTrouble, suggestions etc.: Contact us via EMail or the World Wide Web !\n"
    "   EMail: lumo-team@example.org\n"
    "   WWW:   https://lumo.example.org/\n";
