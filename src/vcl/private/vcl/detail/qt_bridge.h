#pragma once
// Between the layer and Qt: conversions and look-ups that need Qt types.
// For the layer's own sources and for tests; the windows never include it.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "vcl/colors.h"
#include "vcl/fonts.h"
#include "vcl/types.h"

namespace vcl {

class TControl;

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
Qt::CursorShape ToCursorShape(TCursor cursor);
// The layer's texts are UTF-8.
QString FromUtf8(std::string_view text);

// The control that a widget shows, or the nearest one above it.
TControl* ControlOf(const QWidget* widget);
void TagWidget(QWidget* widget, TControl* control);

// The running program's file, found by Qt or else through /proc.
std::string ExecutablePath();

}  // namespace vcl
