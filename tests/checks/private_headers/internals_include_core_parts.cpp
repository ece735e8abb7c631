// The core's own header through the target made for tests: it is there, so a
// failure of the unit above is the missing include path, nothing else.
#include "core/detail/direct_roots.h"
#include "core/roots.h"
