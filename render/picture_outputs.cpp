/*
 * Passes traced pixels and whole rows on to an optional preview and an optional picture file.
 * Pixels gather in a row buffer until RowDone sends it off, while Row takes a line already in
 * bytes; both end in Finish, which writes the row and counts it.
 */
#include "render/picture_outputs.h"

#include "core/picture/colour_bytes.h"
#include "render/picture_grid.h"

PictureOutputs::PictureOutputs(Console& console, int width, int height, PictureView* preview,
                               PictureFile* file)
    : console_(console), width_(width), height_(height), preview_(preview), file_(file) {
    if (file_ != nullptr) {
        row_.resize(3 * (static_cast<std::size_t>(width) + 1));
    }
}

void PictureOutputs::ShowFinished(int rows) {
    rowsDone_ = rows;
    if (preview_ == nullptr || file_ == nullptr) {
        return;
    }
    // Stops at the first row that cannot be read back; the count of finished rows stands
    // regardless.
    for (int k = 0; k < rows && file_->ReadRow(k, row_.data()); ++k) {
        ShowRow(k, row_.data());
    }
    preview_->Refresh(VgaDisplay::When::Now);
}

void PictureOutputs::ShowRow(int k, const std::uint8_t* bgr) {
    const int j = LineOfRow(k, height_);
    for (int i = 0; i < width_; ++i) {
        const std::uint8_t* p = &bgr[3 * static_cast<std::size_t>(i)];
        // The bytes lie blue first, so they are taken in reverse order for the colour.
        preview_->Plot(i, j, VECTOR{double(p[2]), double(p[1]), double(p[0])});
    }
}

void PictureOutputs::Pixel(int i, int j, VECTOR colour) {
    if (preview_ != nullptr) {
        preview_->Plot(i, j, colour);
        preview_->Refresh(VgaDisplay::When::Due);
    }
    if (file_ != nullptr) {
        PutColourBytes(&row_[3 * static_cast<std::size_t>(i)], colour);
    }
}

// Without a file the buffer is empty, but Finish then never passes the pointer on.
bool PictureOutputs::RowDone(int rowsDone) { return Finish(rowsDone, row_.data()); }

bool PictureOutputs::Row(int rowsDone, const std::uint8_t* bgr) {
    if (preview_ != nullptr) {
        ShowRow(rowsDone - 1, bgr);
        preview_->Refresh(VgaDisplay::When::Due);
    }
    return Finish(rowsDone, bgr);
}

bool PictureOutputs::Finish(int rowsDone, const std::uint8_t* bgr) {
    if (preview_ == nullptr) {
        console_.Print("Line %d of %d.\r", rowsDone, height_);
    }
    // A failed write returns before the count moves, so rowsDone_ keeps its previous value.
    if (file_ != nullptr && file_->WriteRow(bgr) != PictureStatus::Ok) {
        return false;
    }
    rowsDone_ = rowsDone;
    return true;
}
