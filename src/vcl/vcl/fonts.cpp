#include "vcl/fonts.h"

#include <QFontMetrics>
#include <array>
#include <utility>

#include "vcl/qt_bridge.h"

namespace vcl {

namespace {

// Liberation Sans has the metrics of Arial and comes close to the old
// bitmap sans face at small sizes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSubstitutes{{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
}};

QFont BaseFont(const TFont& font) {
    QFont q(QString::fromStdString(SubstituteFace(font.Name)));
    q.setBold((font.Style & fsBold) != 0);
    q.setItalic((font.Style & fsItalic) != 0);
    q.setUnderline((font.Style & fsUnderline) != 0);
    q.setStrikeOut((font.Style & fsStrikeOut) != 0);
    q.setStyleStrategy(QFont::PreferDefault);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

}  // namespace

std::string SubstituteFace(std::string_view face) {
    for (const auto& [wanted, installed] : kSubstitutes)
        if (wanted == face) return std::string(installed);
    return std::string(face);
}

void RegisterFontSubstitutes() {
    for (const auto& [wanted, installed] : kSubstitutes)
        QFont::insertSubstitution(QString::fromUtf8(wanted.data(), qsizetype(wanted.size())),
                                  QString::fromUtf8(installed.data(), qsizetype(installed.size())));
}

QFont ToQFont(const TFont& font) {
    QFont q = BaseFont(font);
    if (font.Height < 0) {
        // The em height is the character height without internal leading.
        q.setPixelSize(-font.Height);
        return q;
    }
    if (font.Height == 0) {
        q.setPixelSize(11);
        return q;
    }
    // A whole cell of Height pixels: the largest em whose ascent plus
    // descent still fits.
    int pixels = font.Height;
    for (; pixels > 1; --pixels) {
        q.setPixelSize(pixels);
        if (QFontMetrics(q).height() <= font.Height) break;
    }
    q.setPixelSize(pixels);
    return q;
}

QColor ToQColor(TColor color) { return QColor::fromRgb(ColorToRgb(color)); }

Qt::CursorShape ToCursorShape(TCursor cursor) {
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

}  // namespace vcl
