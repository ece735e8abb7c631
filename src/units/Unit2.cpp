/*
 * Builds the solver window and carries a click on its button from the typed coefficients to the
 * displayed roots. BotResolverClick has the three edit texts converted to numbers and gives them
 * to CalcularRaices, which has the root texts computed and writes them to the result fields. Both
 * steps take the decimal separator from the regional settings, so numbers are read and shown by
 * the same convention. The handler works on its own form's members, while CalcularRaices is a free
 * function that goes through the global Form2; that pointer must therefore be set before the first
 * click. A menu item opens the teachers window through Form3.
 */
#include "Unit2.h"

#include <array>

#include "Unit3.h"
#include "assets/assets.h"
#include "core/roots.h"
#include "core/solve_line.h"
#include "runtime/regional.h"

// Starts null. CalcularRaices dereferences it without a check, so it has to point to the fully
// constructed form before any roots are computed.
TForm2* Form2 = nullptr;

namespace {

using vcl::TControlSpec;
using vcl::TPictureFormat;

// GroupBox2 comes before the controls that name it as parent. Their left and top count from the
// group box, not from the form: Ent_a at (41, 37) stands at about (81, 125) on the form, since the
// box is at (40, 88). Tab order also starts again inside the box: the three coefficients are 0 to
// 2, the button 3 and the results 4 and 5, so the keyboard follows the order of the work. Edit1
// and Edit2 alone set announceChanges; they are the fields the program fills in itself.
constexpr std::array kControls{
    TControlSpec{.name = "Image3",
                 .className = "TImage",
                 .left = 120,
                 .top = 8,
                 .width = 217,
                 .height = 65,
                 .picture = {TPictureFormat::Bitmap, &assets::FormulaBitmap},
                 .transparent = true,
                 .accessibleName = "Fórmula de las raíces",
                 .accessibleDescription = "x1, x2 igual a menos b más o menos la raíz de b al "
                                          "cuadrado menos 4 a c, sobre 2 a"},
    TControlSpec{.name = "Image4",
                 .className = "TImage",
                 .left = 288,
                 .top = 96,
                 .width = 153,
                 .height = 161,
                 .picture = {TPictureFormat::Bitmap, &assets::ParabolaBitmap},
                 .transparent = true,
                 .accessibleName = "Parábola",
                 .accessibleDescription = "Una parábola que abre hacia arriba y corta el eje x "
                                          "en X1 y X2"},
    TControlSpec{.name = "GroupBox2",
                 .className = "TGroupBox",
                 .left = 40,
                 .top = 88,
                 .width = 241,
                 .height = 217,
                 .text = "Ecuación de Segundo Grado",
                 .tabOrder = 0},
    TControlSpec{.name = "Label1",
                 .className = "TLabel",
                 .parent = "GroupBox2",
                 .left = 18,
                 .top = 42,
                 .width = 6,
                 .height = 13,
                 .text = "a",
                 .focusControl = "Ent_a"},
    TControlSpec{.name = "Label2",
                 .className = "TLabel",
                 .parent = "GroupBox2",
                 .left = 16,
                 .top = 74,
                 .width = 6,
                 .height = 13,
                 .text = "b",
                 .focusControl = "Ent_b"},
    TControlSpec{.name = "Label3",
                 .className = "TLabel",
                 .parent = "GroupBox2",
                 .left = 16,
                 .top = 106,
                 .width = 6,
                 .height = 13,
                 .text = "c",
                 .focusControl = "Ent_c"},
    TControlSpec{.name = "Label4",
                 .className = "TLabel",
                 .parent = "GroupBox2",
                 .left = 16,
                 .top = 149,
                 .width = 13,
                 .height = 13,
                 .text = "X1",
                 .focusControl = "Edit1"},
    TControlSpec{.name = "Label5",
                 .className = "TLabel",
                 .parent = "GroupBox2",
                 .left = 16,
                 .top = 189,
                 .width = 13,
                 .height = 13,
                 .text = "X2",
                 .focusControl = "Edit2"},
    TControlSpec{.name = "Label12",
                 .className = "TLabel",
                 .parent = "GroupBox2",
                 .left = 8,
                 .top = 16,
                 .width = 85,
                 .height = 13,
                 .text = "a x^2 + b x + c =0",
                 .accessibleName = "a x al cuadrado más b x más c igual a 0"},
    TControlSpec{.name = "Ent_a",
                 .className = "TEdit",
                 .parent = "GroupBox2",
                 .left = 41,
                 .top = 37,
                 .width = 80,
                 .height = 21,
                 .color = vcl::clWindow,
                 .tabOrder = 0},
    TControlSpec{.name = "Ent_b",
                 .className = "TEdit",
                 .parent = "GroupBox2",
                 .left = 41,
                 .top = 69,
                 .width = 80,
                 .height = 21,
                 .color = vcl::clWindow,
                 .tabOrder = 1},
    TControlSpec{.name = "Ent_c",
                 .className = "TEdit",
                 .parent = "GroupBox2",
                 .left = 41,
                 .top = 101,
                 .width = 80,
                 .height = 21,
                 .color = vcl::clWindow,
                 .tabOrder = 2},
    TControlSpec{.name = "BotResolver",
                 .className = "TButton",
                 .parent = "GroupBox2",
                 .left = 136,
                 .top = 32,
                 .width = 89,
                 .height = 89,
                 .text = "Resolver",
                 .tabOrder = 3,
                 .onClick = "BotResolverClick"},
    TControlSpec{.name = "Edit1",
                 .className = "TEdit",
                 .parent = "GroupBox2",
                 .left = 40,
                 .top = 149,
                 .width = 177,
                 .height = 21,
                 .color = vcl::clInfoBk,
                 .tabOrder = 4,
                 .announceChanges = true},
    TControlSpec{.name = "Edit2",
                 .className = "TEdit",
                 .parent = "GroupBox2",
                 .left = 40,
                 .top = 189,
                 .width = 177,
                 .height = 21,
                 .color = vcl::clInfoBk,
                 .tabOrder = 5,
                 .announceChanges = true},
};

// Access keys come from the captions: I and D.
constexpr std::array kMenuItems{
    vcl::TMenuItemSpec{.name = "MenuInformacin", .caption = "Información"},
    vcl::TMenuItemSpec{.name = "MenuDatosdelDocentedelCurso",
                       .parent = "MenuInformacin",
                       .caption = "Docentes del Curso",
                       .onClick = "MenuDatosdelDocentedelCursoClick"},
};

// The outer height counts the menu bar.
constexpr vcl::TFormSpec kLayout{
    .caption = "Form2",
    .left = 158,
    .top = 108,
    .width = 492,
    .height = 380,
    .color = vcl::clBtnFace,
    .font = {"MS Sans Serif", -11, 0},
    .menuBar = true,
    .controls = kControls,
    .menu = "MainMenu1",
    .menuItems = kMenuItems,
};

}  // namespace

// Each text given to Field has to equal a name in kControls or kMenuItems, or the menu name in
// kLayout, and each text given to Event an onClick there. The compiler cannot check this, so a
// renamed control needs its binding changed by hand. The members start null and are usable only
// once the layout has been loaded.
TForm2::TForm2(vcl::TComponent* Owner) : vcl::TForm(Owner) {
    vcl::TBindings bindings;
    bindings.Field("Image3", Image3);
    bindings.Field("Image4", Image4);
    bindings.Field("GroupBox2", GroupBox2);
    bindings.Field("Label1", Label1);
    bindings.Field("Label2", Label2);
    bindings.Field("Label3", Label3);
    bindings.Field("Label4", Label4);
    bindings.Field("Label5", Label5);
    bindings.Field("Label12", Label12);
    bindings.Field("Ent_a", Ent_a);
    bindings.Field("Ent_b", Ent_b);
    bindings.Field("Ent_c", Ent_c);
    bindings.Field("BotResolver", BotResolver);
    bindings.Field("Edit1", Edit1);
    bindings.Field("Edit2", Edit2);
    // The menu itself has no entry in kControls; its name comes from the menu field of kLayout.
    bindings.Field("MainMenu1", MainMenu1);
    // Bound as a field only: this item is the parent of the teachers item and names no onClick, so
    // there is no event to go with it.
    bindings.Field("MenuInformacin", MenuInformacin);
    bindings.Field("MenuDatosdelDocentedelCurso", MenuDatosdelDocentedelCurso);
    bindings.Event("BotResolverClick", [this](vcl::TObject* Sender) { BotResolverClick(Sender); });
    bindings.Event("MenuDatosdelDocentedelCursoClick",
                   [this](vcl::TObject* Sender) { MenuDatosdelDocentedelCursoClick(Sender); });
    // Comes last because bindings is a local table that has to be complete when the layout is
    // loaded with it.
    LoadLayout(kLayout, bindings);
}

// The texts and the separator are fetched anew at each click, so a ReadRegionalSettings call made
// in between takes effect at the next one. With a comma as separator, two and a half is typed as
// 2,5.
void TForm2::BotResolverClick(vcl::TObject* /*Sender*/) {
    // Converted and stored in the order a, b, c: the first fault ends the
    // click before anything is computed.
    const core::Coefficients k = core::ReadCoefficients(Ent_a->Text(), Ent_b->Text(), Ent_c->Text(),
                                                        runtime::Regional().decimalSeparator);
    // Not reached when a coefficient cannot be converted, so the result fields then still show the
    // roots of the previous click.
    CalcularRaices(k.a, k.b, k.c);
}

// Not modal: the solver stays usable while the list is open.
void TForm2::MenuDatosdelDocentedelCursoClick(vcl::TObject* /*Sender*/) { Form3->Show(); }

void CalcularRaices(float a, float b, float c) {
    // Both texts are ready before either field is touched, so a fault during the computation
    // cannot leave a new X1 beside an old X2.
    const core::RootTexts roots =
        core::ComputeRootTexts(a, b, c, runtime::Regional().decimalSeparator);
    Form2->Edit1->SetText(roots.x1);
    Form2->Edit2->SetText(roots.x2);
}
