// Built as a window unit is: the core's public face is there, its own
// shorter roads to the roots are not.
#include "core/detail/direct_roots.h"
#include "core/roots.h"
