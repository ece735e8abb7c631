#pragma once
// The solver window: three coefficients in, two roots out.

#include "vcl/vcl.h"

class TForm2 : public vcl::TForm {
  public:
    vcl::TImage* Image3 = nullptr;
    vcl::TImage* Image4 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TLabel* Label12 = nullptr;
    vcl::TEdit* Ent_a = nullptr;
    vcl::TEdit* Ent_b = nullptr;
    vcl::TEdit* Ent_c = nullptr;
    vcl::TButton* BotResolver = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TEdit* Edit2 = nullptr;
    vcl::TMainMenu* MainMenu1 = nullptr;
    vcl::TMenuItem* MenuInformacin = nullptr;
    vcl::TMenuItem* MenuDatosdelDocentedelCurso = nullptr;

    void BotResolverClick(vcl::TObject* Sender);
    void MenuDatosdelDocentedelCursoClick(vcl::TObject* Sender);

    explicit TForm2(vcl::TComponent* Owner);
};

extern TForm2* Form2;

// Computes the roots of a·x² + b·x + c = 0 and writes X1 and X2 into
// Form2's result fields.
void CalcularRaices(float a, float b, float c);
