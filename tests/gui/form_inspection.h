#pragma once
// Looking into a window's components from the window tests, and the one
// check of a control against what the window's layout promises for it.

#include <QFontMetrics>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <string>

#include "vcl/detail/qt_bridge.h"
#include "vcl/vcl.h"

namespace form_inspection {

inline QString Str(const std::string& s) { return QString::fromStdString(s); }

// The layer class of a component, most derived first.
inline QString ClassOf(vcl::TComponent* c) {
    if (dynamic_cast<vcl::TBitBtn*>(c)) return "TBitBtn";
    if (dynamic_cast<vcl::TButton*>(c)) return "TButton";
    if (dynamic_cast<vcl::TEdit*>(c)) return "TEdit";
    if (dynamic_cast<vcl::TGroupBox*>(c)) return "TGroupBox";
    if (dynamic_cast<vcl::TStaticText*>(c)) return "TStaticText";
    if (dynamic_cast<vcl::TLabel*>(c)) return "TLabel";
    if (dynamic_cast<vcl::TImage*>(c)) return "TImage";
    return "?";
}

// The component of `form` called `name`, as the control type asked for.
template <typename Control = vcl::TControl>
Control* Named(vcl::TForm* form, const QString& name) {
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (Str(form->Components(i)->Name) == name)
            return dynamic_cast<Control*>(form->Components(i));
    return nullptr;
}

// What a window's layout promises for one of its controls.
struct ExpectedControl {
    QString name = {};
    QString cls = {};
    QString parent = {};   // empty: the window itself
    QRect bounds = {};     // width -1: sized to its text (and its edge)
    QString text = {};     // a null string: not checked (pictures, fields the user types into)
    bool ownFont = false;  // false: the window's font, "MS Sans Serif" -11 regular
    QString face = "MS Sans Serif";
    int fontHeight = -11;
    bool bold = false;
    vcl::TCursor cursor = vcl::crDefault;
    int rgb = -1;  // the colour shown, 0xRRGGBB; -1: not checked
    int tabOrder = -1;
};

// Checks the control of `form` named in `want`; call it last in a test.
inline void CheckControl(vcl::TForm* form, const ExpectedControl& want) {
    vcl::TControl* control = Named(form, want.name);
    QVERIFY2(control, qPrintable("no control " + want.name));
    QCOMPARE(ClassOf(control), want.cls);
    auto* parent = want.parent.isEmpty() ? form : Named<vcl::TWinControl>(form, want.parent);
    QCOMPARE(control->Parent(), static_cast<vcl::TWinControl*>(parent));

    QCOMPARE(QPoint(control->Left(), control->Top()), want.bounds.topLeft());
    if (want.bounds.width() >= 0) {
        QCOMPARE(QSize(control->Width(), control->Height()), want.bounds.size());
    } else {
        // Auto-sized: the text's width and the font's line height, plus the
        // edge of a static text that has one (four 1-pixel borders).
        auto* staticText = dynamic_cast<vcl::TStaticText*>(control);
        const int edge = staticText && staticText->BorderStyle() != vcl::sbsNone ? 4 : 0;
        const QFontMetrics metrics(vcl::ToQFont(control->Font()));
        QCOMPARE(QSize(control->Width(), control->Height()),
                 QSize(metrics.horizontalAdvance(want.text) + edge, metrics.height() + edge));
    }
    QCOMPARE(control->Handle()->geometry(),
             QRect(control->Left(), control->Top(), control->Width(), control->Height()));
    if (!want.text.isNull()) QCOMPARE(Str(control->Text()), want.text);

    QCOMPARE(control->ParentFont(), !want.ownFont);
    QCOMPARE(Str(control->Font().Name), want.face);
    QCOMPARE(control->Font().Height, want.fontHeight);
    QCOMPARE((control->Font().Style & vcl::fsBold) != 0, want.bold);
    QCOMPARE(control->Font().Color, vcl::clWindowText);
    QCOMPARE(control->Handle()->font().bold(), want.bold);

    const bool hand = want.cursor == vcl::crHandPoint;
    QCOMPARE(control->Cursor(), want.cursor);
    QCOMPARE(control->Handle()->cursor().shape() == Qt::PointingHandCursor, hand);

    if (want.rgb >= 0) {
        QCOMPARE(vcl::ColorToRgb(control->Color()), uint(want.rgb));
        // Buttons show the system's button colours whatever their own.
        if (want.cls != "TButton" && want.cls != "TBitBtn") {
            const auto role = want.cls == "TEdit" ? QPalette::Base : QPalette::Window;
            QCOMPARE(control->Handle()->palette().color(role), QColor::fromRgb(QRgb(want.rgb)));
        }
    }
    if (want.cls == "TLabel") {
        QVERIFY(control->ParentColor());
        QVERIFY(control->Handle()->autoFillBackground());  // opaque
    }
    auto* win = dynamic_cast<vcl::TWinControl*>(control);
    QCOMPARE(win ? win->TabOrder : -1, want.tabOrder);
    const bool tabStop = want.cls == "TButton" || want.cls == "TBitBtn" || want.cls == "TEdit";
    QCOMPARE(win && win->TabStop(), tabStop);
}

}  // namespace form_inspection

Q_DECLARE_METATYPE(form_inspection::ExpectedControl)
