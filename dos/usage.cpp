/*
 * Builds the usage list from shared and own lines in print order; the closing nullptr marks its
 * end.
 */
#include "dos/usage.h"

#include "render/texts.h"

const char* const USAGE_LINES[] = {
    "USAGE: Lumo Filename {-x} {-y} {-d} {-a} {-oFile} \n",
    USAGE_SIZE,
    USAGE_ASPECT,
    "   -d          Dislplay picture\n",
    USAGE_OUTPUT,
    "   -jn         Threads (default: all cores)\n",
    USAGE_SAMPLES,
    USAGE_CONTINUE,
    USAGE_CONTACT,
    nullptr,
};
