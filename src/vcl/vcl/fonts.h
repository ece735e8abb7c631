#pragma once
// Faces the windows ask for that this system lacks, and the installed faces
// drawn in their place at the same pixel heights.

#include <string>
#include <string_view>

namespace vcl {

// The installed face used for `face`; `face` itself when it needs none.
std::string SubstituteFace(std::string_view face);

// Registers every substitution with the window system.
void RegisterFontSubstitutes();

}  // namespace vcl
