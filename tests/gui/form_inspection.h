#pragma once
// Looking into a window's components from the window tests: what a user
// sees of a window's layout whatever its numbers, and the check of one
// control against what the window's layout promises for it.

#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// The controls of `form` (its menus left out), in creation order.
inline std::vector<vcl::TControl*> Controls(vcl::TForm* form) {
    std::vector<vcl::TControl*> controls;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<vcl::TControl*>(form->Components(i)))
            controls.push_back(control);
    return controls;
}

inline QString Describe(const vcl::TControl* control) {
    const QRect r = control->Handle()->geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(Str(control->Name))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// What a user sees of any window's layout: each control drawn inside its
// parent (the window's client area or its group box) where the layer puts
// it, wholly inside that parent, over no other control, and each caption
// sized to show its whole text in the font it is drawn with.
inline void CheckWhatAUserSees(vcl::TForm* form) {
    const std::vector<vcl::TControl*> controls = Controls(form);
    QVERIFY(!controls.empty());
    for (vcl::TControl* control : controls) {
        QWidget* widget = control->Handle();
        vcl::TWinControl* parent = control->Parent();
        QVERIFY2(parent, qPrintable(Describe(control)));
        QVERIFY2(widget->parentWidget() == parent->ClientHandle(),
                 qPrintable(Describe(control) + " is not drawn inside its parent"));
        QCOMPARE(widget->geometry(),
                 QRect(control->Left(), control->Top(), control->Width(), control->Height()));
        QVERIFY2(widget->isVisibleTo(form->Handle()), qPrintable(Describe(control)));
        // A window's client area grows with what it holds; the window does not.
        const QSize room = parent == form ? QSize(form->ClientWidth(), form->ClientHeight())
                                          : parent->ClientHandle()->size();
        QVERIFY2(QRect(QPoint(0, 0), room).contains(widget->geometry()),
                 qPrintable(Describe(control) + " leaves " +
                            (parent == form ? QStringLiteral("its window") : Str(parent->Name))));
        for (vcl::TControl* other : controls)
            if (other != control && other->Parent() == parent)
                QVERIFY2(!widget->geometry().intersects(other->Handle()->geometry()),
                         qPrintable(Describe(control) + " overlaps " + Describe(other)));

        auto* label = dynamic_cast<vcl::TLabel*>(control);
        auto* staticText = dynamic_cast<vcl::TStaticText*>(control);
        if (!label && !staticText) continue;
        QVERIFY2(label ? label->AutoSize : staticText->AutoSize, qPrintable(Describe(control)));
        auto* frame = qobject_cast<QFrame*>(widget);
        QVERIFY(frame);
        const QFontMetrics metrics(widget->font());
        const QSize needed(metrics.horizontalAdvance(Str(control->Text())), metrics.height());
        const QSize inside = frame->contentsRect().size(), outside = widget->size();
        const QString sizes = QStringLiteral("%1: %2x%3 inside its edge for a text of %4x%5")
                                  .arg(Describe(control))
                                  .arg(inside.width())
                                  .arg(inside.height())
                                  .arg(needed.width())
                                  .arg(needed.height());
        // Sized to its text: nothing cut off, and no more than its edge (two
        // pixels a side at most) to spare.
        QVERIFY2(inside.width() >= needed.width() && inside.height() >= needed.height(),
                 qPrintable(sizes));
        if (label) {
            QVERIFY2(outside == needed, qPrintable(sizes));
        } else {
            QVERIFY2(
                outside.width() - needed.width() <= 4 && outside.height() - needed.height() <= 4,
                qPrintable(sizes));
        }
    }
}

// The texts a user reads in `form`, top to bottom and left to right on the
// screen (captions, buttons, group titles; the fields' texts are the user's).
inline QStringList ShownTexts(vcl::TForm* form) {
    std::vector<std::pair<QPoint, QString>> texts;
    for (vcl::TControl* control : Controls(form)) {
        if (dynamic_cast<vcl::TEdit*>(control) || control->Text().empty()) continue;
        const QPoint at = control->Handle()->mapTo(form->Handle(), QPoint(0, 0));
        texts.emplace_back(at, Str(control->Text()));
    }
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QStringList shown;
    for (const auto& text : texts) shown << text.second;
    return shown;
}

// The colour shown at a point of a control, 0xRRGGBB.
inline uint ShownColour(vcl::TControl* control, QPoint at) {
    return control->Handle()->grab().toImage().pixel(at) & 0xFFFFFFu;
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
