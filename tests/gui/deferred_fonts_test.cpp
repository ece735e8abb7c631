// Windows that leave their font work for later (the solver and teachers
// windows at start-up) end exactly as windows that do it at once: the same
// fonts, palettes, bounds and scroll range, once prepared or shown.

#include <QPalette>
#include <QTextStream>
#include <QWidget>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "gui_test_main.h"

namespace {

// Everything the font work decides, control by control.
QString Snapshot(const vcl::TForm& form) {
    QString text;
    QTextStream out(&text);
    const QWidget* client = form.ClientHandle();
    out << "scroll range " << client->minimumWidth() << "x" << client->minimumHeight() << "\n";
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const vcl::TControl*>(form.Components(i));
        if (!control || !control->Handle()) continue;
        const QWidget* widget = control->Handle();
        out << control->Name.c_str() << " " << control->Left() << "," << control->Top() << " "
            << control->Width() << "x" << control->Height() << " font " << widget->font().toString()
            << " colours";
        for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Text,
                                QPalette::ButtonText, QPalette::Base})
            out << " " << widget->palette().color(role).name();
        out << "\n";
    }
    const QWidget* window = form.Handle();
    out << "window font " << window->font().toString() << "\n";
    return text;
}

}  // namespace

class DeferredFontsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { vcl::Application->CreateForm(Form1); }

    void waitingWindowsEndAsWindowsBuiltAtOnce() {
        TForm2* solverAtOnce = nullptr;
        TForm3* teachersAtOnce = nullptr;
        vcl::Application->CreateForm(solverAtOnce);
        vcl::Application->CreateForm(teachersAtOnce);
        QVERIFY(!solverAtOnce->FontWorkWaiting());
        QVERIFY(!teachersAtOnce->FontWorkWaiting());

        vcl::Application->LetSecondaryFontWorkWait();
        TForm2* solverLater = nullptr;
        TForm3* teachersLater = nullptr;
        vcl::Application->CreateForm(solverLater);
        vcl::Application->CreateForm(teachersLater);
        QVERIFY(solverLater->FontWorkWaiting());
        QVERIFY(teachersLater->FontWorkWaiting());
        // The work did wait: the auto-sized labels still have their layout sizes.
        QVERIFY(Snapshot(*solverLater) != Snapshot(*solverAtOnce));

        solverLater->PrepareFonts();
        QVERIFY(!solverLater->FontWorkWaiting());
        QCOMPARE(Snapshot(*solverLater), Snapshot(*solverAtOnce));

        // Showing a waiting window does its work first.
        teachersLater->Show();
        QVERIFY(!teachersLater->FontWorkWaiting());
        QCOMPARE(Snapshot(*teachersLater), Snapshot(*teachersAtOnce));
    }
};

RESOLVENTE_GUI_TEST_MAIN(DeferredFontsTest)
#include "deferred_fonts_test.moc"
