#pragma once
// The faces the windows ask for that this system lacks, drawn by installed
// faces at the same pixel heights.

#include <string>
#include <string_view>

namespace vcl {

// The installed face used for `face`; `face` itself when it needs none.
std::string SubstituteFace(std::string_view face);

// Registers every substitution with Qt.
void RegisterFontSubstitutes();

}  // namespace vcl
