#include "Unit1.h"

#include <array>

#include "Unit2.h"

TForm1* Form1 = nullptr;

namespace {

constexpr std::array kControls{
    vcl::TControlSpec{.name = "Button1",
                      .className = "TButton",
                      .left = 248,
                      .top = 416,
                      .width = 297,
                      .height = 49,
                      .text = "Resolución de ecuaciones de 2º grado",
                      .tabOrder = 0,
                      .onClick = "Button1Click"},
};

constexpr vcl::TFormSpec kLayout{
    .caption = "Form1",
    .left = 2,
    .top = 26,
    .width = 798,
    .height = 521,
    .color = vcl::clNone,
    .font = {"MS Sans Serif", -11, 0},
    .controls = kControls,
};

}  // namespace

TForm1::TForm1(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    vcl::TBindings bindings;
    bindings.Field("Button1", Button1);
    bindings.Event("Button1Click", [this](vcl::TObject* Sender) { Button1Click(Sender); });
    LoadLayout(kLayout, bindings);
}

void TForm1::Button1Click(vcl::TObject* /*Sender*/) { Form2->Show(); }
