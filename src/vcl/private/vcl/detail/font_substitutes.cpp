#include "vcl/detail/font_substitutes.h"

#include <QFont>
#include <array>
#include <utility>

#include "vcl/detail/qt_bridge.h"

namespace vcl {

namespace {

// Liberation Sans has the metrics of Arial and comes close to the old
// bitmap sans face at small sizes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSubstitutes{{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
}};

}  // namespace

std::string SubstituteFace(std::string_view face) {
    for (const auto& [wanted, installed] : kSubstitutes)
        if (wanted == face) return std::string(installed);
    return std::string(face);
}

void RegisterFontSubstitutes() {
    for (const auto& [wanted, installed] : kSubstitutes)
        QFont::insertSubstitution(FromUtf8(wanted), FromUtf8(installed));
}

}  // namespace vcl
