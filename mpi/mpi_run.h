#pragma once

// One run of lumo-mpi on every rank of the world, started by mpirun: rank 0 does what lumo does
// (banner, command line, scene, picture file, progress lines, time) and hands the rows out;
// every rank traces. Returns the rank's exit status: 0, or 255 for a run that failed, the same
// on every rank.

int RunLumoMpi(int argc, char** argv);
