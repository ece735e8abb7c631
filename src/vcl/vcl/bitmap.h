#pragma once
// The 24-bit bitmap picture.

#include <cstdint>
#include <span>
#include <vector>

#include "vcl/graphics.h"

namespace vcl {

// An uncompressed 24-bit bitmap. Its automatic transparent colour is the
// colour of its bottom-left pixel; drawn with Transparent on, every pixel of
// exactly that colour is left out.
class TBitmap : public TGraphic {
  public:
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void LoadFromMemory(std::span<const unsigned char> data) override;
    void Draw(QPainter& painter, int x, int y) override;

    // 0xRRGGBB of the pixel at (x, y), counted from the top-left corner.
    std::uint32_t Pixel(int x, int y) const;
    std::uint32_t TransparentColor() const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> opaque_;  // 0xFFRRGGBB, top row first
    std::vector<std::uint32_t> masked_;  // as opaque_, transparent colour cleared
};

}  // namespace vcl
