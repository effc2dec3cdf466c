/*
 * Start sizes the buffer and launches a thread that hashes the descriptor piece by piece, and
 * Finish joins it before taking the result the thread left in the members.
 */
#include "render/file_hash_thread.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "render/scene_hash.h"

FileHashThread::~FileHashThread() {
    if (thread_.joinable()) {
        // Relaxed order is enough: the flag carries no other data, and the join does the
        // synchronising.
        stop_.store(true, std::memory_order_relaxed);
        thread_.join();
    }
}

bool FileHashThread::Start(int descriptor) {
    try {
        buffer_.resize(FILE_HASH_PIECE);
        thread_ = std::thread([this, descriptor] { Hash(descriptor); });
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool FileHashThread::Finish(std::uint64_t* hash) {
    thread_.join();
    *hash = hash_;
    return read_;
}

void FileHashThread::Hash(int descriptor) {
    SceneHash hash;
    off_t at = 0;
    while (!stop_.load(std::memory_order_relaxed)) {
        const ssize_t got = pread(descriptor, buffer_.data(), buffer_.size(), at);
        // An interrupted read has moved nothing, so the same offset is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return;
        }
        // Only the end of the file sets read_; a stop or an error leaves it false.
        if (got == 0) {
            read_ = true;
            hash_ = hash.Value();
            return;
        }
        hash.Add(buffer_.data(), static_cast<std::size_t>(got));
        at += got;
    }
}
