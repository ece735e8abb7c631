#pragma once
// Everything a window unit needs from the platform layer.

#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"
#include "vcl/types.h"
