// Windows that leave their font work for later (the solver and teachers
// windows at start-up) end exactly as windows that do it at once: the same
// fonts, palettes, bounds, texts, scroll range and menu bar, once prepared or
// shown.

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTextStream>
#include <QWidget>
#include <functional>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "gui_test_main.h"
#include "menu_inspection.h"
#include "vcl/detail/qt_bridge.h"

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
            << control->Width() << "x" << control->Height() << " text \"" << control->Text().c_str()
            << "\" font " << widget->font().toString() << " colours";
        for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Text,
                                QPalette::ButtonText, QPalette::Base})
            out << " " << widget->palette().color(role).name();
        if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            out << " shown caption \"" << box->title() << "\"";
        out << "\n";
    }
    const QWidget* window = form.Handle();
    out << "window font " << window->font().toString() << "\n";
    // The menu bar: its entries and lists, its height and font, and where it
    // stands among the window's widgets (the order screen readers read).
    if (const auto* bar = qobject_cast<const QMenuBar*>(form.MenuBarHandle())) {
        out << "menu bar " << bar->minimumHeight() << "-" << bar->maximumHeight() << " font "
            << bar->font().toString() << " entries " << ActionTexts(bar).join("|");
        for (int i = 0; i < bar->actions().size(); ++i)
            out << " list " << ActionTexts(ListOf(bar, i)).join("|") << " list font "
                << ListOf(bar, i)->font().toString();
        out << "\n";
    }
    out << "widgets";
    for (const QObject* child : window->children())
        if (child->isWidgetType())
            out << " " << child->metaObject()->className()
                << (child == form.MenuBarHandle() ? "(menu bar)" : "");
    out << "\n";
    // Stacking among siblings and the order screen readers read: the
    // client area's widgets in their parents' order; the labels' buddies.
    const auto named = [](const QObject* object) {
        const auto* control =
            object->isWidgetType() ? vcl::ControlOf(static_cast<const QWidget*>(object)) : nullptr;
        return control ? QString::fromStdString(control->Name) : QString("-");
    };
    std::function<void(const QWidget*, int)> tree = [&](const QWidget* widget, int depth) {
        for (const QObject* child : widget->children()) {
            if (!child->isWidgetType() || !vcl::ControlOf(static_cast<const QWidget*>(child)))
                continue;
            const auto* childWidget = static_cast<const QWidget*>(child);
            out << QString(depth * 2, ' ') << named(child);
            if (const auto* label = qobject_cast<const QLabel*>(childWidget))
                if (label->buddy()) out << " buddy " << named(label->buddy());
            out << "\n";
            tree(childWidget, depth + 1);
        }
    };
    tree(client, 0);
    // Qt's focus chain from the window round to itself, what Tab can reach.
    out << "focus chain";
    for (const QWidget* at = window->nextInFocusChain(); at && at != window;
         at = at->nextInFocusChain())
        if (vcl::ControlOf(at) && (at->focusPolicy() & Qt::TabFocus)) out << " " << named(at);
    out << "\n";
    // What a screen reader is given: roles and names, depth first.
    std::function<void(QAccessibleInterface*, int)> reader = [&](QAccessibleInterface* node,
                                                                 int depth) {
        if (!node || depth > 8) return;
        out << QString(depth * 2, ' ') << node->role() << " \"" << node->text(QAccessible::Name)
            << "\"\n";
        for (int i = 0; i < node->childCount(); ++i) reader(node->child(i), depth + 1);
    };
    reader(QAccessible::queryAccessibleInterface(const_cast<QWidget*>(window)), 0);
    return text;
}

// Whether any of the form's controls has made its widget yet.
bool AnyWidgetMade(const vcl::TForm& form) {
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (const auto* control = dynamic_cast<const vcl::TControl*>(form.Components(i));
            control && control->HandleAllocated())
            return true;
    return false;
}

// What the layer answers of each control without its widget: the same for a
// window whose widgets wait as for one that made them at once.
QString Answers(const vcl::TForm& form) {
    QString text;
    QTextStream out(&text);
    const auto name = [](const vcl::TComponent* component) {
        return component ? QString::fromStdString(component->Name) : QString("-");
    };
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const vcl::TControl*>(form.Components(i));
        if (!control) continue;
        out << name(control) << " text \"" << control->Text().c_str() << "\" visible "
            << control->Visible() << " enabled " << control->Enabled() << " name \""
            << control->AccessibleName().c_str() << "\" description \""
            << control->AccessibleDescription().c_str() << "\"";
        if (const auto* win = dynamic_cast<const vcl::TWinControl*>(control))
            out << " tab stop " << win->TabStop();
        if (const auto* label = dynamic_cast<const vcl::TLabel*>(control))
            out << " names " << name(label->FocusControl());
        out << "\n";
    }
    return text;
}

}  // namespace

class DeferredFontsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        vcl::Application->CreateForm(Form1);
        vcl::Application->CreateForm(Form3);
    }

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
        // The work did wait: the auto-sized labels still have their layout
        // sizes, and the edit boxes have made no widget (each lays out its
        // empty text, loading the font system).
        bool someLabelUnmeasured = false;
        for (int i = 0; i < solverLater->ComponentCount(); ++i)
            if (const auto* label = dynamic_cast<const vcl::TLabel*>(solverLater->Components(i)))
                someLabelUnmeasured |=
                    label->Width() !=
                    dynamic_cast<const vcl::TLabel*>(solverAtOnce->Components(i))->Width();
        QVERIFY(someLabelUnmeasured);
        // No control of a waiting window has made its widget, and what the
        // layer answers of them makes none.
        for (const vcl::TForm* later :
             {static_cast<vcl::TForm*>(solverLater), static_cast<vcl::TForm*>(teachersLater)})
            QVERIFY2(!AnyWidgetMade(*later), later->Name.c_str());
        QVERIFY(AnyWidgetMade(*solverAtOnce));
        QCOMPARE(Answers(*solverLater), Answers(*solverAtOnce));
        QCOMPARE(Answers(*teachersLater), Answers(*teachersAtOnce));
        QVERIFY(!AnyWidgetMade(*solverLater));
        QVERIFY(!AnyWidgetMade(*teachersLater));

        solverLater->PrepareFonts();
        QVERIFY(!solverLater->FontWorkWaiting());
        QCOMPARE(Snapshot(*solverLater), Snapshot(*solverAtOnce));

        // Showing a waiting window does its work first.
        teachersLater->Show();
        QVERIFY(!teachersLater->FontWorkWaiting());
        QCOMPARE(Snapshot(*teachersLater), Snapshot(*teachersAtOnce));
        teachersLater->Hide();
    }

    // The solver window's menu bar waits with its fonts; its menu and
    // caption are there all along, and showing the window right away gives
    // a whole, working menu bar above the client area.
    void waitingSolverShownAtOnceHasAWorkingMenuBar() {
        vcl::Application->LetSecondaryFontWorkWait();
        TForm2* solver = nullptr;
        vcl::Application->CreateForm(solver);
        QVERIFY(solver->FontWorkWaiting());
        QCOMPARE(solver->MenuBarHandle(), nullptr);
        QCOMPARE(solver->Menu(), solver->MainMenu1);
        QCOMPARE(solver->MainMenu1->Window(), solver);
        QCOMPARE(solver->MenuInformacin->AccessKey(), 'I');
        QCOMPARE(solver->GroupBox2->Text(), std::string("Ecuación de Segundo Grado"));

        solver->Show();
        QVERIFY(QTest::qWaitForWindowExposed(solver->Handle()));
        QVERIFY(!solver->FontWorkWaiting());
        QCOMPARE(qobject_cast<QGroupBox*>(solver->GroupBox2->Handle())->title(),
                 QStringLiteral("Ecuación de Segundo Grado"));
        auto* bar = qobject_cast<QMenuBar*>(solver->MenuBarHandle());
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(ActionTexts(bar), QStringList{QStringLiteral("&Información")});
        QCOMPARE(ActionTexts(ListOf(bar, 0)), QStringList{QStringLiteral("&Docentes del Curso")});
        QCOMPARE(solver->ClientHeight(), solver->Handle()->height() - bar->height());
        const QWidget* client = solver->ClientHandle();
        QVERIFY(client->mapTo(solver->Handle(), QPoint(0, 0)).y() >= bar->height());

        QVERIFY(!Form3->Visible());
        ListOf(bar, 0)->actions().at(0)->trigger();
        QVERIFY(Form3->Visible());
        Form3->Close();
        solver->Close();
    }
};

RESOLVENTE_GUI_TEST_MAIN(DeferredFontsTest)
#include "deferred_fonts_test.moc"
