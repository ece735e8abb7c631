#include "Unit3.h"

TForm3* Form3 = nullptr;

namespace {

constexpr vcl::TFormSpec kLayout{
    .caption = "Form3",
    .left = 171,
    .top = 111,
    .width = 544,
    .height = 375,
    .color = vcl::clBtnFace,
    .font = {"MS Sans Serif", -11, 0},
};

}  // namespace

TForm3::TForm3(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    LoadLayout(kLayout, vcl::TBindings{});
}
