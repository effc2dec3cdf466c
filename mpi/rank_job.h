#pragma once

// What rank 0 tells every rank before the tracing, once every rank has read the scene
// (mpi/scene_stream.h): whether there is a picture to trace (or the exit status every rank ends
// with), its size, aspect, antialiasing, the threads per rank asked for and the row tracing
// starts at.

struct RankJob {
    bool trace = false;  // false: nothing to trace; every rank ends with status
    int status = 0;
    int width = 0;
    int height = 0;
    double aspect = 0.0;  // effective: the scene's when the command line gave none
    int samples = 1;
    int threads = 0;   // threads per rank; 0: each rank one per core it may run on
    int firstRow = 0;  // rows below it are finished already
};

// Rank 0's job goes to every rank; on the others *job becomes it. Every rank of the world
// calls it once.
void BroadcastJob(RankJob* job);
