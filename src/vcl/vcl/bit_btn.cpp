#include "vcl/bit_btn.h"

namespace vcl {

// With no picture it looks and behaves as a push button.
TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

}  // namespace vcl
