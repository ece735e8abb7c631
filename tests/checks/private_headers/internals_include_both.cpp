// The same headers through the target made for tests: they are there, so a
// failure of the units above is the missing include path, nothing else.
#include "pictures/detail/icon_file.h"
#include "vcl/desktop/desktop.h"
#include "vcl/detail/form_window.h"
#include "vcl/vcl.h"
