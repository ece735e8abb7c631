#pragma once
// The main window, opened first; its button leads to the solver window.

#include "vcl/vcl.h"

class TForm1 : public vcl::TForm {
  public:
    vcl::TButton* Button1 = nullptr;

    void Button1Click(vcl::TObject* Sender);

    explicit TForm1(vcl::TComponent* Owner);
};

extern TForm1* Form1;
