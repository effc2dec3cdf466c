#pragma once

// The usage text of lumo-mpi, printed line by line: lumo's option lines but -d, and -j for the
// threads of each rank.
extern const char* const MPI_USAGE_LINES[];
