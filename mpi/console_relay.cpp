/*
 * Gives callers a stdio stream whose text ends up on a file descriptor, written directly at first
 * and by a second thread after Start. Flushed text reaches Take, which writes it or appends it to
 * waiting_; Relay swaps that out and writes it with the mutex released, so Take can go on adding
 * meanwhile.
 */
#include "mpi/console_relay.h"

#include <system_error>

#include "platform/dos/terminal.h"

namespace {

ssize_t WriteToRelay(void* relay, const char* text, std::size_t size) {
    return static_cast<ssize_t>(static_cast<ConsoleRelay*>(relay)->Take(text, size));
}

}  // namespace

ConsoleRelay::ConsoleRelay(int fd) : fd_(fd) {
    const cookie_io_functions_t io{nullptr, WriteToRelay, nullptr, nullptr};
    stream_ = fopencookie(this, "w", io);
    if (stream_ == nullptr) {
        stream_ = stdout;
    }
}

ConsoleRelay::~ConsoleRelay() {
    if (stream_ != stdout) {
        // Must come before ending_ is set, or the thread could leave before this last text reaches
        // it.
        std::fclose(stream_);  // hands over what the stream holds
    }
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    textWaits_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ConsoleRelay::Start() {
    std::fflush(stream_);
    if (stream_ == stdout) {
        return;  // no relay to start: printing writes at once
    }
    // Held until started_ is set, so the new thread can't get past its first lock earlier.
    std::lock_guard lock(mutex_);
    try {
        thread_ = std::thread([this] { Relay(); });
        started_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: the text goes on being written at once.
    }
}

bool ConsoleRelay::Drain(std::chrono::milliseconds most) {
    std::fflush(stream_);
    std::unique_lock lock(mutex_);
    // An empty waiting_ isn't enough: the text swapped out may still be on its way, which writing_
    // tells.
    return written_.wait_for(lock, most, [this] { return waiting_.empty() && !writing_; });
}

long ConsoleRelay::Take(const char* text, std::size_t size) {
    bool relayed;
    {
        std::lock_guard lock(mutex_);
        relayed = started_;
        if (relayed) {
            waiting_.append(text, size);
        }
    }
    if (relayed) {
        textWaits_.notify_one();
    } else {
        WriteAll(fd_, text, size);
    }
    return static_cast<long>(size);
}

void ConsoleRelay::Relay() {
    std::string text;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            writing_ = false;
            if (waiting_.empty()) {
                written_.notify_all();
            }
            textWaits_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
            // Text left at the end is still written first, as only an empty waiting_ ends the
            // loop.
            if (waiting_.empty()) {
                return;  // ending, and everything is written
            }
            text.clear();
            text.swap(waiting_);
            writing_ = true;
        }
        WriteAll(fd_, text.data(), text.size());
    }
}
