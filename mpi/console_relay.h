#pragma once

// Rank 0's console text on its way to standard output. mpirun stops reading a rank's output
// once it has begun to end the job (Ctrl-C, a rank lost), and a rank 0 waiting in a write
// could then not finish the picture in the moment mpirun gives it. So, once started, the relay
// keeps the text in memory and a thread of its own writes it out: printing never waits.
// Before that it is written at once, as any console's.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

class ConsoleRelay {
  public:
    // The text goes to the file descriptor (standard output).
    explicit ConsoleRelay(int fd = 1);
    // Writes out what waits (waiting for the output as long as it takes), then ends.
    ~ConsoleRelay();
    ConsoleRelay(const ConsoleRelay&) = delete;
    ConsoleRelay& operator=(const ConsoleRelay&) = delete;

    // The stream to print to; standard output itself should the relay's own not be had.
    std::FILE* stream() const { return stream_; }

    // From now on the text waits for the relay's thread.
    void Start();

    // Waits at most that long until every text printed so far is written; true when it is.
    bool Drain(std::chrono::milliseconds most);

    // The stream's writes: the whole text is taken.
    long Take(const char* text, std::size_t size);

  private:
    void Relay();

    const int fd_;
    std::FILE* stream_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable textWaits_;
    std::condition_variable written_;
    std::string waiting_;  // taken, not yet being written
    bool writing_ = false;
    bool started_ = false;
    bool ending_ = false;
};
