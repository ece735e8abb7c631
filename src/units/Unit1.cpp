/*
 * Builds the welcome window from constant tables and opens the solver window from its one button.
 * kControls feeds kLayout, and the constructor passes kLayout to LoadLayout together with bindings
 * that pair the layout's names with the class's members and handler. Button1 is the one control
 * that names an event, and its click reaches the solver through the global Form2, which has to be
 * set by then.
 */
#include "Unit1.h"

#include <array>

#include "Unit2.h"
#include "assets/assets.h"

// Starts null, and the constructor body does not set it: the code that creates the form has to
// store the pointer here before using it.
TForm1* Form1 = nullptr;

namespace {

using vcl::TControlSpec;
using vcl::TFontSpec;
using vcl::TPictureFormat;

// By the Windows font convention a negative height measures the characters without their internal
// leading, here 32 pixels; a positive one measures the whole cell.
constexpr TFontSpec kCaptionFont{"MS Sans Serif", -32, 0};
constexpr TFontSpec kNetworkFont{"Arial", -21, vcl::fsBold};

// The names are keys that recur in the constructor's bindings, so a rename has to be made in both
// places. Image1 and Image2 share a right edge: 544 + 153 = 408 + 289 = 697.
constexpr std::array kControls{
    TControlSpec{.name = "Label1",
                 .className = "TLabel",
                 .left = 16,
                 .top = 24,
                 .width = 451,
                 .height = 37,
                 .text = "Universidad Nacional del Quelvara",
                 .font = kCaptionFont},
    TControlSpec{.name = "Label2",
                 .className = "TLabel",
                 .left = 16,
                 .top = 168,
                 .width = 435,
                 .height = 37,
                 .text = "Ministerio de Eduacación de la",
                 .font = kCaptionFont},
    TControlSpec{.name = "Label3",
                 .className = "TLabel",
                 .left = 176,
                 .top = 312,
                 .width = 453,
                 .height = 24,
                 .text = "Tescorvin",
                 .font = kNetworkFont},
    TControlSpec{.name = "Label4",
                 .className = "TLabel",
                 .left = 128,
                 .top = 352,
                 .width = 541,
                 .height = 24,
                 .text = "Belvarisco",
                 .font = kNetworkFont},
    TControlSpec{.name = "Image1",
                 .className = "TImage",
                 .left = 544,
                 .top = 16,
                 .width = 153,
                 .height = 153,
                 .picture = {TPictureFormat::Jpeg, &assets::EmblemJpeg},
                 .accessibleName = "Emblema de la Universidad Nacional del Quelvara",
                 .accessibleDescription = "Emblema redondo de la universidad, en blanco y negro"},
    TControlSpec{.name = "Image2",
                 .className = "TImage",
                 .left = 408,
                 .top = 208,
                 .width = 289,
                 .height = 81,
                 .picture = {TPictureFormat::Bitmap, &assets::LogoBitmap},
                 .accessibleName = "Logotipo",
                 .accessibleDescription =
                     "Dos formas inclinadas, una roja a la izquierda y una azul a la derecha"},
    TControlSpec{.name = "Label5",
                 .className = "TLabel",
                 .left = 16,
                 .top = 232,
                 .width = 314,
                 .height = 37,
                 .text = "Provincia de Orvalia",
                 .font = kCaptionFont},
    TControlSpec{.name = "Button1",
                 .className = "TButton",
                 .left = 248,
                 .top = 416,
                 .width = 297,
                 .height = 49,
                 .text = "Resolución de ecuaciones de 2º grado",
                 .tabOrder = 0,
                 .font = TFontSpec{"MS Sans Serif", -11, vcl::fsBold},
                 .cursor = vcl::crHandPoint,
                 .onClick = "Button1Click"},
};

// clNone is painted as an ordinary colour value; see docs/colours.md.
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
    bindings.Field("Label1", Label1);
    bindings.Field("Label2", Label2);
    bindings.Field("Label3", Label3);
    bindings.Field("Label4", Label4);
    bindings.Field("Image1", Image1);
    bindings.Field("Image2", Image2);
    bindings.Field("Label5", Label5);
    bindings.Field("Button1", Button1);
    // The name has to match Button1's onClick in kControls. The lambda holds a bare this, so the
    // form must outlive any call through it.
    bindings.Event("Button1Click", [this](vcl::TObject* Sender) { Button1Click(Sender); });
    LoadLayout(kLayout, bindings);
}

// Form2 is read at the click, not when the handler is bound, so the solver form may be created
// after this one. This window is neither hidden nor closed here.
void TForm1::Button1Click(vcl::TObject* /*Sender*/) { Form2->Show(); }
