#pragma once

// The scene file's bytes on their way from rank 0 to every rank, as they are read. Rank 0 reads
// the file in pieces, packed (mpi/scene_pieces.h), and broadcasts each piece when its own scene
// reader asks for it, having read and packed the pieces up to PIECES_ON_THE_WAY further on,
// without waiting for it to arrive (the ranks' reads move it on); every other rank's scene
// reader takes the same bytes from the broadcasts, in the same order, with PIECES_ON_THE_WAY
// of them on their way at once. The readers of all ranks are the same and read the same bytes,
// so they ask for each piece at the same point. Beside the scene made of it, rank 0 holds at
// most PIECES_ON_THE_WAY + 1 pieces and twice PIECES_ON_THE_WAY packed ones, every other rank
// one piece and PIECES_ON_THE_WAY packed ones: a rank's memory is lumo's on the same scene and
// a bounded amount more, whatever its size, and rank 0 needs no room for the file. (Ranks on
// other hosts need not see the file at all.)

#include <cstddef>
#include <cstdio>
#include <string>

// How many pieces are on their way to the ranks at once: each crossing costs round trips of
// the network, which pieces on their way together share. Four: over links 10 ms a round trip
// apart, two to eight took the scene to eight ranks about as fast, all faster than one; more
// only cost memory.
constexpr int PIECES_ON_THE_WAY = 4;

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
