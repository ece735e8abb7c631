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
    void LoadFromMemory(std::span<const unsigned char> data) override;
    void Draw(QPainter& painter, int x, int y) override;

    // 0xRRGGBB of the bottom-left pixel.
    std::uint32_t TransparentColor() const;

  private:
    std::vector<std::uint32_t> masked_;  // the pixels, transparent colour cleared
};

}  // namespace vcl
