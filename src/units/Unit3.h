#pragma once
// The course teachers window: who teaches the course and how to reach them.

#include "vcl/vcl.h"

class TForm3 : public vcl::TForm {
  public:
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TStaticText* StaticText1 = nullptr;

    void BitBtn1Click(vcl::TObject* Sender);

    explicit TForm3(vcl::TComponent* Owner);
};

extern TForm3* Form3;
