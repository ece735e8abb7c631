#include "vcl/label.h"

#include "vcl/detail/text_label.h"

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TTextControl(AOwner, NewTextLabel()) {}

}  // namespace vcl
