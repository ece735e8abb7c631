/*
 * Holds a picture's size and its pixels, which are either handed over finished or made on first
 * request. While pixelsToMake_ is set the size is already valid but pixels_ is empty, so readers
 * go through Pixels().
 */
#include "pictures/graphics.h"

#include <QImage>
#include <QPainter>
#include <cstddef>

namespace vcl {

std::uint32_t TGraphic::Pixel(int x, int y) const {
    return Pixels().at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)) &
           0xFFFFFFu;
}

const std::vector<std::uint32_t>& TGraphic::Pixels() const {
    if (pixelsToMake_) {
        pixels_ = MakePixels();
        // Cleared only after MakePixels has returned; if it throws, the next call tries again.
        pixelsToMake_ = false;
    }
    return pixels_;
}

void TGraphic::SetPixels(int width, int height, std::vector<std::uint32_t> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    pixelsToMake_ = false;
}

void TGraphic::ClearPixels() noexcept {
    width_ = height_ = 0;
    pixels_.clear();
    pixelsToMake_ = false;
}

void TGraphic::SetPixelsToMake(int width, int height) noexcept {
    width_ = width;
    height_ = height;
    pixels_.clear();
    pixelsToMake_ = true;
}

// Entries must be opaque or 0: for those the premultiplied format holds the same values as plain
// ARGB.
void TGraphic::DrawPixels(QPainter& painter, int x, int y,
                          const std::vector<std::uint32_t>& pixels) const {
    if (width_ == 0) return;
    // Wraps the pixels without copying; cleared entries are fully transparent.
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), width_, height_, width_ * 4,
                       QImage::Format_ARGB32_Premultiplied);
    painter.drawImage(x, y, image);
}

}  // namespace vcl
