#pragma once
// Everything a window unit needs from the platform layer.

#include "vcl/access_keys.h"
#include "vcl/buttons.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/image.h"
#include "vcl/jpeg_image.h"
#include "vcl/layout.h"
#include "vcl/menus.h"
#include "vcl/standard_controls.h"
#include "vcl/static_text.h"
#include "vcl/types.h"
