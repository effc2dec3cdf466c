/*
 * A reading thread fills a ring of pieces by position while Get copies them out on the caller's
 * thread, moving on through Next when a piece is used up. The counts read_ and taken_, guarded by
 * mutex_, settle which side owns a slot, so the bytes are copied without the lock. Start must have
 * succeeded before Get, which would otherwise wait forever.
 */
#include "render/read_ahead.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

ReadAheadSource::~ReadAheadSource() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

bool ReadAheadSource::Start(int descriptor) {
    try {
        ring_.resize(READ_AHEAD_PIECES);
        for (Piece& piece : ring_) {
            piece.bytes.resize(READ_AHEAD_PIECE);
        }
        // The descriptor must stay open while the thread reads.
        thread_ = std::thread([this, descriptor] { Read(descriptor); });
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

std::size_t ReadAheadSource::Get(std::uint8_t* image, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        if (current_ == nullptr || at_ == current_->size) {
            if (!Next()) {
                break;
            }
            continue;
        }
        const std::size_t n = std::min(size - got, current_->size - at_);
        std::memcpy(image + got, current_->bytes.data() + at_, n);
        at_ += n;
        got += n;
    }
    return got;
}

bool ReadAheadSource::Next() {
    if (ended_) {
        return false;
    }
    const bool wasLast = current_ != nullptr && current_->last;
    std::unique_lock lock(mutex_);
    if (current_ != nullptr) {
        // Counted only now, when the piece is used up, so the thread cannot refill a slot still
        // being copied.
        ++taken_;  // the piece read is free for the thread again
        changed_.notify_all();
    }
    if (wasLast) {
        ended_ = true;
        failed_ = readFailed_;
        current_ = nullptr;
        return false;
    }
    changed_.wait(lock, [&] { return read_ > taken_; });
    current_ = &ring_[taken_ % ring_.size()];
    at_ = 0;
    return true;
}

void ReadAheadSource::Read(int descriptor) {
    off_t offset = 0;
    for (;;) {
        std::size_t slot = 0;
        {
            std::unique_lock lock(mutex_);
            // With 4 slots, read_ 4 and taken_ 0 the ring is full; once taken_ is 1, slot 4 % 4 =
            // 0 is filled again.
            changed_.wait(lock, [&] { return stopping_ || read_ - taken_ < ring_.size(); });
            if (stopping_) return;
            slot = read_ % ring_.size();
        }
        Piece& piece = ring_[slot];
        ssize_t got = 0;
        do {
            got = pread(descriptor, piece.bytes.data(), piece.bytes.size(), offset);
        } while (got < 0 && errno == EINTR);
        piece.size = got > 0 ? static_cast<std::size_t>(got) : 0;
        // The end is an empty piece of its own: a 5-byte file gives a piece of 5 bytes, then one
        // of 0 marked last.
        piece.last = got <= 0;
        offset += piece.size;
        {
            const std::lock_guard lock(mutex_);
            readFailed_ = got < 0;
            ++read_;
        }
        changed_.notify_all();
        if (got <= 0) return;
    }
}
