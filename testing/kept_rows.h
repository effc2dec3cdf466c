#pragma once

// A picture file that keeps the rows written to it in memory, for the tests and benchmarks of
// what traces pictures (render/, dos/, bench/).

#include <cstdint>
#include <vector>

#include "core/picture/picture_file.h"

// A picture file that keeps the rows written to it, bottom row first, as file bytes.
class KeptRows final : public PictureFile {
  public:
    explicit KeptRows(int width) : width_(width) {}
    PictureStatus WriteRow(const std::uint8_t* bgr) override {
        bytes.insert(bytes.end(), bgr, bgr + 3 * width_);
        return PictureStatus::Ok;
    }
    bool ReadRow(int, std::uint8_t*) override { return false; }
    PictureStatus End(int) override { return PictureStatus::Ok; }

    std::vector<std::uint8_t> bytes;

  private:
    int width_;
};
