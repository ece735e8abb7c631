/*
 * Translates the layer's colours, fonts, cursors and UTF-8 texts into Qt's types, and links
 * widgets back to their controls. The link is a dynamic property holding a bare pointer: TagWidget
 * writes it, and ControlOf climbs the parents until it finds one. Fonts pass through BaseFont for
 * face and style before ToQFont settles the pixel size.
 */
#include "vcl/detail/qt_bridge.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QVariant>

#include "vcl/detail/font_substitutes.h"

namespace vcl {

namespace {

// TagWidget and ControlOf must use the same key, or look-ups find nothing.
constexpr const char* kControlProperty = "vclControl";

QFont BaseFont(const TFont& font) {
    QFont q(FromUtf8(SubstituteFace(font.Name)));
    q.setBold((font.Style & fsBold) != 0);
    q.setItalic((font.Style & fsItalic) != 0);
    q.setUnderline((font.Style & fsUnderline) != 0);
    q.setStrikeOut((font.Style & fsStrikeOut) != 0);
    q.setStyleStrategy(QFont::PreferDefault);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

}  // namespace

QColor ToQColor(TColor color) { return QColor::fromRgb(ColorToRgb(color)); }

// The sign of Height selects its meaning: -13 gives an em of 13 pixels, 0 gives the default of 11,
// and a positive value is the height of the whole cell.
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
    // With Height 16 this measures 16, 15, 14 and so on, and stops at the first size whose height
    // is 16 or less.
    for (; pixels > 1; --pixels) {
        q.setPixelSize(pixels);
        if (QFontMetrics(q).height() <= font.Height) break;
    }
    // The loop can end at 1 without having set that size, and for Height 1 it does not run at all.
    q.setPixelSize(pixels);
    return q;
}

Qt::CursorShape ToCursorShape(TCursor cursor) {
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The tag owns nothing, so the control must still exist whenever the widget is looked up.
void TagWidget(QWidget* widget, TControl* control) {
    widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

TControl* ControlOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant tag = widget->property(kControlProperty);
        // A tag holding a null pointer is still valid and ends the climb with null.
        if (tag.isValid()) return static_cast<TControl*>(tag.value<void*>());
    }
    return nullptr;
}

std::string ExecutablePath() {
    std::string path = QCoreApplication::applicationFilePath().toStdString();
    if (path.empty())
        path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
    return path;
}

}  // namespace vcl
