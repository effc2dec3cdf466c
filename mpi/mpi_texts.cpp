/*
 * Holds the usage lines; the closing null marks their end, since the header's extern declaration
 * gives no length.
 */
#include "mpi/mpi_texts.h"

#include "render/texts.h"

const char* const MPI_USAGE_LINES[] = {
    "USAGE: mpirun -n RANKS lumo-mpi Filename {-x} {-y} {-a} {-oFile} {-j} {-s} {-c} \n",
    USAGE_SIZE,
    USAGE_ASPECT,
    USAGE_OUTPUT,
    "   -jn         Threads per rank (default: all cores the rank may use)\n",
    USAGE_SAMPLES,
    USAGE_CONTINUE,
    USAGE_CONTACT,
    nullptr,
};
