/*
 * Program entry: RunLumo does the work and gives the exit status.
 */
#include "dos/run.h"

int main(int argc, char** argv) { return RunLumo(argc, argv); }
