#pragma once
// Pictures: the common base of the picture classes and their fault.

#include <span>
#include <string_view>

#include "runtime/faults.h"

class QPainter;

namespace vcl {

// A picture whose data cannot be read.
class EInvalidGraphic : public runtime::Exception {
  public:
    using runtime::Exception::Exception;
    std::string_view ClassName() const noexcept override { return "EInvalidGraphic"; }
};

class TGraphic {
  public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void LoadFromMemory(std::span<const unsigned char> data) = 0;
    // Draws the picture at its natural size with its top-left corner at (x, y).
    virtual void Draw(QPainter& painter, int x, int y) = 0;

    bool Transparent = false;
};

}  // namespace vcl
