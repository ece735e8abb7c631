/*
 * Builds the teachers window, a fixed list of contact lines under a heading, with one button that
 * closes it. The constructor loads kLayout with bindings for the controls and the button's event,
 * and no other input is handled. The solver's menu opens the window through the global Form3,
 * which has to be set before that.
 */
#include "Unit3.h"

#include <array>

TForm3* Form3 = nullptr;

namespace {

using vcl::TControlSpec;

// The array order is not the order on screen. Label5 stands first, at top 72, and Label1 to Label4
// follow at 104, 136, 168 and 200, so a further line in the same 32-pixel step would start at 232
// and run into the button at 240.
constexpr std::array kControls{
    TControlSpec{.name = "Label1",
                 .className = "TLabel",
                 .left = 32,
                 .top = 104,
                 .width = 236,
                 .height = 13,
                 .text = "Ing. Pardinel: pardinel@example.org",
                 .font = vcl::TFontSpec{"MS Sans Serif", -11, 0}},
    TControlSpec{.name = "Label2",
                 .className = "TLabel",
                 .left = 32,
                 .top = 136,
                 .width = 239,
                 .height = 13,
                 .text = "Ing. Sotravix: sotravix@example.org"},
    TControlSpec{.name = "Label3",
                 .className = "TLabel",
                 .left = 32,
                 .top = 168,
                 .width = 247,
                 .height = 13,
                 .text = "Mag. Melquitor: melquitor@example.org"},
    TControlSpec{.name = "Label4",
                 .className = "TLabel",
                 .left = 32,
                 .top = 200,
                 .width = 210,
                 .height = 13,
                 .text = "Mag. Ruvalcet: ruvalcet@example.org"},
    TControlSpec{.name = "Label5",
                 .className = "TLabel",
                 .left = 32,
                 .top = 72,
                 .width = 193,
                 .height = 13,
                 .text = "Dr. Gostrevan: gostrevan@example.org"},
    TControlSpec{.name = "BitBtn1",
                 .className = "TBitBtn",
                 .left = 152,
                 .top = 240,
                 .width = 185,
                 .height = 57,
                 .text = "Cerrar y regresar al cálculo",
                 .tabOrder = 0,
                 .onClick = "BitBtn1Click"},
    // A positive height: the whole character cell is 20 pixels.
    TControlSpec{.name = "StaticText1",
                 .className = "TStaticText",
                 .left = 192,
                 .top = 32,
                 .width = 163,
                 .height = 24,
                 .text = "Docentes del Curso",
                 .tabOrder = 1,
                 .font = vcl::TFontSpec{"MS Sans Serif", 20, vcl::fsBold},
                 .borderStyle = vcl::sbsSunken,
                 .accessibleRole = vcl::arHeading},
};

constexpr vcl::TFormSpec kLayout{
    .caption = "Form3",
    .left = 171,
    .top = 111,
    .width = 544,
    .height = 375,
    .color = vcl::clBtnFace,
    .font = {"MS Sans Serif", -11, 0},
    .controls = kControls,
};

}  // namespace

// The texts bound here have to match the names and the onClick in kControls exactly; a mismatch
// still compiles.
TForm3::TForm3(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    vcl::TBindings bindings;
    bindings.Field("Label1", Label1);
    bindings.Field("Label2", Label2);
    bindings.Field("Label3", Label3);
    bindings.Field("Label4", Label4);
    bindings.Field("BitBtn1", BitBtn1);
    bindings.Field("Label5", Label5);
    bindings.Field("StaticText1", StaticText1);
    bindings.Event("BitBtn1Click", [this](vcl::TObject* Sender) { BitBtn1Click(Sender); });
    LoadLayout(kLayout, bindings);
}

// Closes the window but leaves Form3 as it is. The solver's menu calls Show on that same pointer
// each time, so the object has to stay alive after closing.
void TForm3::BitBtn1Click(vcl::TObject* /*Sender*/) { Close(); }
