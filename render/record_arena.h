#pragma once

// Memory for the records of a scene that is read once and kept until the run ends: zero-filled
// pieces cut from large blocks mapped from the system, given back all at once when the arena
// ends. A scene of a million objects is three million records; blocks of many of them cost the
// system few page faults (the large ones ask for transparent huge pages) where a heap
// allocation per record costs a fault per small page and a free per record at the end.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class RecordArena {
  public:
    RecordArena() = default;
    ~RecordArena();
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    // size zero-filled bytes aligned for any record; null when no block can be mapped.
    void* Allocate(std::size_t size);

    // Readies memory for at most about `bytes` of records about to be cut: one block of that
    // size is mapped at once, and up to `helpers` threads fault its pages in, front to back,
    // while the pieces are cut from its start, so the faults of a large scene are taken on
    // several cores. They keep at most RECORD_FAULT_AHEAD bytes ahead of the pieces cut, and
    // they wait (without work) when the cutting stops. Does nothing once pieces were cut, or
    // when the block cannot be mapped (the pieces then come block by block as without it);
    // fewer helpers, or none, when threads cannot be started.
    void Prepare(std::size_t bytes, int helpers);
    // Once the pieces that were prepared for are cut: the helpers end, and the prepared
    // block's pages beyond the pieces cut are given back to the system. Later pieces come
    // block by block.
    void EndPreparation();

  private:
    struct Block {
        char* start;
        std::size_t size;
    };
    // A new last block of at least `least` bytes; false when none can be mapped.
    bool AddBlock(std::size_t least);
    // Adds the block at start to the list and cuts from it from now on.
    void UseBlock(char* start, std::size_t size);
    // size bytes mapped at a huge page's boundary; null when they cannot be.
    static char* MapBlock(std::size_t size);
    // A helper's work: the prepared block's huge pages, one after the other as the helpers
    // take them, faulted in without a byte of them changed.
    void FaultIn(char* start, std::size_t pages);
    // Ends the helpers and waits for them.
    void EndHelpers();
    // Tells the helpers how far the pieces cut have come (every page, once the prepared block
    // is left).
    void TellCut(std::size_t pages);

    std::vector<Block> blocks_;
    char* next_ = nullptr;  // the free part of the last block
    char* end_ = nullptr;
    std::size_t mapped_ = 0;  // the bytes of every block so far

    // The helpers of the prepared block, which is the first one. The cutting tells them its
    // progress at each huge page it enters (tellAt_, the address of the next one).
    std::vector<std::thread> helpers_;
    std::uintptr_t tellAt_ = UINTPTR_MAX;
    std::mutex mutex_;
    std::condition_variable cutMoved_;
    std::size_t cutPages_ = 0;  // the prepared block's pages the cutting has entered
    std::size_t nextPage_ = 0;  // the next one a helper takes
    bool ending_ = false;
};

// Blocks are whole huge pages: the first one is this size (unless prepared), and each next one
// as large as all before it (so a scene needs few of them) up to RECORD_BLOCK_MOST.
constexpr std::size_t RECORD_BLOCK_LEAST = std::size_t{2} << 20;
constexpr std::size_t RECORD_BLOCK_MOST = std::size_t{64} << 20;
// Blocks of at least this size ask for huge pages.
constexpr std::size_t RECORD_HUGE_LEAST = std::size_t{16} << 20;
// How far the helpers of a prepared block fault in ahead of the pieces cut.
constexpr std::size_t RECORD_FAULT_AHEAD = std::size_t{64} << 20;
