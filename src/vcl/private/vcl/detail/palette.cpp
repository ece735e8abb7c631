/*
 * Gives the application its flat grey look from fixed colours, using Qt's "Windows" style, one
 * palette and a default font. InstallClassicLook sets these through QApplication's static setters,
 * so they apply to the whole program and not to a single window.
 */
#include "vcl/detail/palette.h"

#include <QApplication>
#include <QStyleFactory>

#include "vcl/detail/font_substitutes.h"
#include "vcl/detail/qt_bridge.h"

namespace vcl {

// Active and inactive windows get identical colours, so losing the focus does not repaint a window
// differently; the disabled group differs in its text alone.
QPalette ClassicPalette() {
    const QColor face = ToQColor(clBtnFace);
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor gray(128, 128, 128);
    // Qt derives a full palette from this one button colour, so a role not set below still has a
    // value that suits the face.
    QPalette p(face);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::Base, ToQColor(clWindow));
        p.setColor(group, QPalette::AlternateBase, face);
        p.setColor(group, QPalette::ToolTipBase, ToQColor(clInfoBk));
        p.setColor(group, QPalette::ToolTipText, black);
        p.setColor(group, QPalette::Light, white);
        p.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
        p.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        p.setColor(group, QPalette::Dark, gray);
        p.setColor(group, QPalette::Shadow, black);
        p.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        p.setColor(group, QPalette::HighlightedText, white);
        p.setColor(group, QPalette::BrightText, white);
        // Disabled text is 128 gray, the same shade as the Dark edges; otherwise it is black.
        const QColor text = group == QPalette::Disabled ? gray : black;
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::PlaceholderText, gray);
    }
    return p;
}

// The application takes ownership of the style object, so nothing here deletes it.
void InstallClassicLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(ClassicPalette());
    RegisterFontSubstitutes();
    QApplication::setFont(ToQFont(TFont{}));
}

}  // namespace vcl
