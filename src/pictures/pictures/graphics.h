#pragma once
// Pictures: the common base of the picture classes and their fault.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/faults.h"

class QPainter;

namespace vcl {

// A picture whose data cannot be read.
class EInvalidGraphic : public runtime::Exception {
  public:
    using runtime::Exception::Exception;
    std::string_view ClassName() const noexcept override { return "EInvalidGraphic"; }
};

// A picture held as pixels once its data has been read.
class TGraphic {
  public:
    virtual ~TGraphic() = default;
    // 0 until the picture's pixels are known.
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    // 0xRRGGBB of the pixel at (x, y), counted from the top-left corner.
    std::uint32_t Pixel(int x, int y) const;

    virtual void LoadFromMemory(std::span<const unsigned char> data) = 0;
    // Draws the picture at its natural size with its top-left corner at (x, y).
    virtual void Draw(QPainter& painter, int x, int y) = 0;

    bool Transparent = false;

  protected:
    // The picture's pixels, 0xFFRRGGBB, top row first; made first when they
    // are still to be made.
    const std::vector<std::uint32_t>& Pixels() const;
    void SetPixels(int width, int height, std::vector<std::uint32_t> pixels);
    void ClearPixels() noexcept;
    // For a picture whose size is known from its checked data and whose
    // pixels are made from that data, by MakePixels, only when first needed.
    void SetPixelsToMake(int width, int height) noexcept;
    virtual std::vector<std::uint32_t> MakePixels() const { return {}; }
    // Draws pixels laid out as the picture's own; an entry of 0 is left out.
    void DrawPixels(QPainter& painter, int x, int y,
                    const std::vector<std::uint32_t>& pixels) const;

  private:
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint32_t> pixels_;
    mutable bool pixelsToMake_ = false;
};

}  // namespace vcl
