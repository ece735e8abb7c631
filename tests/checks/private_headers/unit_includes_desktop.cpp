// Built as a window unit is: the layer's public face is there, the seam to
// the window system is not.
#include "vcl/desktop/desktop.h"
#include "vcl/vcl.h"
