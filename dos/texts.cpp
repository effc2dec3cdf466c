/*
 * Defines the banner and the usage lines as constant text, each with its spacing and line ends
 * already in it, to be printed as it stands.
 */
#include "dos/texts.h"

const char BANNER[] = "\x1b[1;44m     Lumo     \x1b[0m  A ray tracer by the Lumo team\n\n";

// The closing nullptr marks the end of the list, since the header declares the array without a
// size.
const char* const USAGE_LINES[] = {
    "USAGE: Lumo Filename {-x} {-y} {-d} {-a} {-oFile} \n",
    "   -xnnn -ynnn Width and Height\n",
    "   -an.nnn     Aspect ratio\n",
    "   -d          Dislplay picture\n",
    "   -ofname     Save as TGA file 'fname'\n",
    "   -jn         Threads (default: all cores)\n",
    "   -sn         Antialiasing: n x n rays per pixel, 1 to 16 (default: 1)\n",
    "   -c          Continue the stopped picture in the -o file\n",
    "\nTrouble, suggestions etc.: Contact us via EMail or the World Wide Web !\n",
    "   EMail: lumo-team@example.org\n",
    "   WWW:   https://lumo.example.org/\n",
    nullptr,
};
