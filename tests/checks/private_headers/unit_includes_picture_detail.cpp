// Built as a window unit is: the pictures' public classes are there, the
// icon reader behind them is not.
#include "pictures/detail/icon_file.h"
#include "vcl/vcl.h"
