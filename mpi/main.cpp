/*
 * Every rank enters here; the exit status is that rank's own.
 */
#include "mpi/mpi_run.h"

int main(int argc, char** argv) { return RunLumoMpi(argc, argv); }
