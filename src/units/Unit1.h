#pragma once
// The welcome window, the main window: the course's captions and pictures,
// and the way to the solver window.

#include "vcl/vcl.h"

class TForm1 : public vcl::TForm {
  public:
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TImage* Image2 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TButton* Button1 = nullptr;

    void Button1Click(vcl::TObject* Sender);

    explicit TForm1(vcl::TComponent* Owner);
};

extern TForm1* Form1;
