#pragma once
// The 24-bit bitmap picture.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pictures/graphics.h"

namespace vcl {

// An uncompressed 24-bit bitmap. Its automatic transparent colour is the
// colour of its bottom-left pixel; drawn with Transparent on, every pixel of
// exactly that colour is left out.
//
// Loading checks the whole file and keeps its rows; their pixels are made
// when first needed (drawn or read), so a picture of a window not yet shown
// costs only the copy. Once the pixels are made the rows are let go: the
// picture holds its pixels, and their transparent copy once drawn with
// Transparent on, never a third copy of the rows.
class TBitmap : public TGraphic {
  public:
    void LoadFromMemory(std::span<const unsigned char> data) override;
    void Draw(QPainter& painter, int x, int y) override;

    // 0xRRGGBB of the bottom-left pixel.
    std::uint32_t TransparentColor() const;

  protected:
    std::vector<std::uint32_t> MakePixels() const override;

  private:
    // As stored, each padded to `stride_`; empty once the pixels are made.
    mutable std::vector<unsigned char> rows_;
    std::size_t stride_ = 0;
    bool bottomUp_ = true;
    std::vector<std::uint32_t> masked_;  // the pixels, transparent colour cleared
};

}  // namespace vcl
