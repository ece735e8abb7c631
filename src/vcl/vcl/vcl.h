#pragma once
// Everything a window unit needs from the platform layer. None of these
// headers brings in Qt.

#include "pictures/bitmap.h"
#include "pictures/graphics.h"
#include "pictures/jpeg_image.h"
#include "vcl/access_keys.h"
#include "vcl/application.h"
#include "vcl/buttons.h"
#include "vcl/colors.h"
#include "vcl/component.h"
#include "vcl/controls.h"
#include "vcl/edit.h"
#include "vcl/fonts.h"
#include "vcl/forms.h"
#include "vcl/group_box.h"
#include "vcl/image.h"
#include "vcl/label.h"
#include "vcl/layout.h"
#include "vcl/menus.h"
#include "vcl/static_text.h"
#include "vcl/text_control.h"
#include "vcl/types.h"
