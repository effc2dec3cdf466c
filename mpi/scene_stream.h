#pragma once

// The scene file's bytes on their way from rank 0 to every rank, as they are read. Rank 0 reads
// the file in pieces, packed (mpi/scene_pieces.h), and broadcasts each piece when its own scene
// reader asks for it, having read and packed the next, without waiting for it to arrive (the
// ranks' reads move it on); every other rank's scene reader takes the same bytes from the
// broadcasts, in the same order. The readers of all ranks are the same and read the same
// bytes, so they ask for each piece at the same point, and no rank holds more of the file than
// two pieces and two packed ones beside the scene made of it: a rank's memory is lumo's on the
// same scene, whatever its size, and rank 0 needs no room for the file. (Ranks on other hosts
// need not see the file at all.)

#include <cstddef>
#include <cstdio>
#include <string>

// What rank 0 tells every rank first: whether a scene follows, under the name, or else the
// status every rank ends with. On the other ranks *start becomes rank 0's. Every rank of the
// world calls it once.
struct SceneStart {
    bool follows = false;
    int status = 0;
    std::string name;
};
void BroadcastSceneStart(SceneStart* start);

// Rank 0, once a scene follows: a stream that reads the open file (left open: the caller
// closes it) and broadcasts every piece it reads; closing the stream ends the broadcasts. Null
// when no stream can be made, the broadcasts ended all the same.
std::FILE* OpenSharingStream(std::FILE* file);

// Any other rank, once a scene follows: a stream of the bytes rank 0's stream broadcasts, in
// which a read error of rank 0's is one too, and so is a piece that came damaged (said on
// standard error, with the rank). Closing it takes in the broadcasts left, up to their end.
// When no stream can be made (no memory for a piece) the job is ended.
std::FILE* OpenSharedStream(int rank);
