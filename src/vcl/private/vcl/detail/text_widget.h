#pragma once
// The widget both text controls show (the label and the static text): a
// plain-text QLabel, top-left aligned, unwrapped, opaque.

#include <QLabel>
#include <QSize>
#include <string>
#include <string_view>

namespace vcl {

QLabel* NewTextLabel();
// The same, for a control whose widget may wait to be made.
QWidget* NewTextWidget();
std::string TextOf(const QWidget* label);
void SetTextOf(QWidget* label, std::string_view text);
// The size the label's text needs in its font, `extra` pixels added to its
// width and to its height.
QSize TextExtent(const QWidget* label, int extra);

}  // namespace vcl
