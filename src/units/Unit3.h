#pragma once
// The course teachers window.

#include "vcl/vcl.h"

class TForm3 : public vcl::TForm {
  public:
    explicit TForm3(vcl::TComponent* Owner);
};

extern TForm3* Form3;
