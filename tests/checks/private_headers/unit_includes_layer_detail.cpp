// Built as a window unit is: the layer's public face is there, its own
// Qt-side headers are not.
#include "vcl/detail/form_window.h"
#include "vcl/vcl.h"
