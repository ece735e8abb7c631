#pragma once
// The picture control.

#include <memory>

#include "pictures/graphics.h"
#include "vcl/controls.h"

namespace vcl {

// Draws its picture at the picture's natural size from its top-left
// corner, clipped to its bounds, with no background of its own.
class TImage : public TControl {
  public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TGraphic* Picture() const noexcept { return picture_.get(); }
    void SetPicture(std::unique_ptr<TGraphic> picture);

    bool Transparent() const noexcept { return transparent_; }
    // Passed on to the picture: a transparent bitmap leaves out its
    // bottom-left colour.
    void SetTransparent(bool transparent);

    // Adds the picture and its transparency to what every control applies.
    void ApplyLayout(const TControlSpec& row);

  protected:
    std::string GetText() const override { return {}; }
    void PutText(std::string_view) override {}
    void ColorChanged() override {}

  private:
    std::unique_ptr<TGraphic> picture_;
    bool transparent_ = false;
};

}  // namespace vcl
