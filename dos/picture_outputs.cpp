/*
 * Sends each traced pixel to the preview and into a one-row buffer, and RowDone then prints
 * progress and hands the buffer to the file. A row needs a Pixel call for every column before its
 * RowDone.
 */
#include "dos/picture_outputs.h"

#include "core/picture/colour_bytes.h"

PictureOutputs::PictureOutputs(Console& console, int width, int height, Preview* preview,
                               TgaWriter* file)
    : console_(console), width_(width), height_(height), preview_(preview), file_(file) {
    if (file_ != nullptr) {
        row_.resize(3 * (static_cast<std::size_t>(width) + 1));
    }
}

void PictureOutputs::Pixel(int i, int j, VECTOR colour) {
    if (preview_ != nullptr) {
        preview_->Plot(i, j, colour);
        preview_->Refresh(VgaDisplay::When::Due);
    }
    if (file_ != nullptr) {
        const BGR bytes = ColourToBGR(colour);
        // Indexed by column alone, so a skipped column would keep the previous row's bytes.
        std::uint8_t* p = &row_[3 * static_cast<std::size_t>(i)];
        p[0] = bytes.b;
        p[1] = bytes.g;
        p[2] = bytes.r;
    }
}

bool PictureOutputs::RowDone(int rowsDone) {
    if (preview_ == nullptr) {
        console_.Print("Line %d of %d.\r", rowsDone, height_);
    }
    if (file_ != nullptr) {
        return file_->WriteRow(row_.data(), width_) == TgaStatus::Ok;
    }
    return true;
}
