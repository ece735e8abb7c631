// The solver window's "Información" menu and the course teachers window:
// the menu tree and its keys, showing and raising, the window's controls,
// the ways to hide it, and the solver working beside it.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "form_inspection.h"
#include "gui_test_main.h"
#include "program_windows.h"
#include "vcl/detail/qt_bridge.h"

namespace {

using form_inspection::CheckControl;
using form_inspection::CheckWhatAUserSees;
using form_inspection::ShownTexts;
using form_inspection::Str;

// Looked up anew on each call, so no test keeps a stale pointer. The cast gives null if the form's
// handle is not a QMenuBar, and the callers use the result unchecked.
QMenuBar* Bar() { return qobject_cast<QMenuBar*>(Form2->MenuBarHandle()); }

// Takes the first action of the bar, so it depends on "Información" being the first entry;
// solverWindowCarriesTheMenu checks that it is also the only one.
QMenu* InformationList() { return Bar()->actions().at(0)->menu(); }

// Runs the event loop until the window is active or Qt's default timeout passes, and returns false
// on timeout, so each caller wraps it in QVERIFY.
bool WaitActive(vcl::TForm* form) { return QTest::qWaitForWindowActive(form->Handle()); }

// The common starting point for tests that need the teachers window hidden. The windows live
// through the whole run, so an earlier test may have left it open. The welcome window is shown as
// well, because its button is what brings the solver window up.
void ShowSolverOnly() {
    Form3->Close();
    Form1->Show();
    Form1->Button1->Click();
    QVERIFY(WaitActive(Form2));
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, on one set of windows opened
// at the start. What a test changes in a window therefore stays for the next one, unless the test
// puts it back. reports_ collects the program's error reports during the run.
class TeachersWindowTest : public QObject {
    Q_OBJECT

    std::vector<std::string> reports_;

  private slots:
    // Runs once, before the other slots; if it fails, Qt Test runs none of them, so the tests can
    // use Form1, Form2 and Form3 without checking them.
    void initTestCase() { QVERIFY(gui_fixture::OpenProgramWindows(reports_)); }

    // Nothing here is a fault.
    void cleanup() {
        // Runs after each test and after each data row. Only the first report is quoted, since
        // later ones may just follow from it.
        if (!reports_.empty())
            QFAIL(qPrintable("unexpected error report: " + Str(reports_.front())));
    }

    void solverWindowCarriesTheMenu() {
        // The three pointers are checked first, because the lines below dereference them.
        QVERIFY(Form2->MainMenu1 && Form2->MenuInformacin && Form2->MenuDatosdelDocentedelCurso);
        QCOMPARE(Form2->Menu(), Form2->MainMenu1);
        // The menu parts are the last three components created, so they are counted back from the
        // end: n - 3 is the menu, n - 2 its heading, n - 1 the item. The casts are there because
        // QCOMPARE wants both sides to have one type.
        const int n = Form2->ComponentCount();
        QCOMPARE(Form2->Components(n - 3), static_cast<vcl::TComponent*>(Form2->MainMenu1));
        QCOMPARE(Form2->Components(n - 2), static_cast<vcl::TComponent*>(Form2->MenuInformacin));
        QCOMPARE(Form2->Components(n - 1),
                 static_cast<vcl::TComponent*>(Form2->MenuDatosdelDocentedelCurso));

        // Items() is the root of the tree, which has no caption of its own; its single child is
        // the heading, whose single child is the item.
        vcl::TMenuItem* bar = Form2->MainMenu1->Items();
        QCOMPARE(bar->Count(), 1);
        QCOMPARE(bar->Items(0), Form2->MenuInformacin);
        QCOMPARE(Form2->MenuInformacin->Count(), 1);
        QCOMPARE(Form2->MenuInformacin->Items(0), Form2->MenuDatosdelDocentedelCurso);
        QCOMPARE(Str(Form2->MenuInformacin->Caption()), QStringLiteral("Información"));
        QCOMPARE(Str(Form2->MenuDatosdelDocentedelCurso->Caption()),
                 QStringLiteral("Docentes del Curso"));
        // The heading only opens its list and so has no handler; the item is what acts.
        QVERIFY(!Form2->MenuInformacin->OnClick);
        QVERIFY(Form2->MenuDatosdelDocentedelCurso->OnClick);

        // Access keys, underlined by the window system.
        QCOMPARE(Form2->MenuInformacin->AccessKey(), 'I');
        QCOMPARE(Form2->MenuDatosdelDocentedelCurso->AccessKey(), 'D');
        // The same tree again, now as Qt holds it. Qt marks an access key with an ampersand before
        // the letter, so "&Información" answers to Alt+I, while the caption checked above reads
        // without it.
        QCOMPARE(Bar()->actions().size(), 1);
        QCOMPARE(Bar()->actions().at(0)->text(), QStringLiteral("&Información"));
        QVERIFY(InformationList());
        QCOMPARE(InformationList()->actions().size(), 1);
        QCOMPARE(InformationList()->actions().at(0)->text(), QStringLiteral("&Docentes del Curso"));
        // No shortcut is set, so D chooses the item only while the list is open.
        QVERIFY(InformationList()->actions().at(0)->shortcut().isEmpty());
    }

    void menuBarDoesNotShiftTheControls() {
        ShowSolverOnly();
        // The form's coordinates start below the menu bar, while mapTo counts from the top of the
        // whole window. With a bar of 19 pixels the picture at Top 8 lies at 8 + 19 = 27 there,
        // and its Left stays 120.
        QCOMPARE(Form2->Image3->Handle()->mapTo(Form2->Handle(), QPoint(0, 0)),
                 QPoint(120, 8 + Bar()->height()));
        QCOMPARE(Bar()->height(), 19);
        QCOMPARE(Form2->Image3->Left(), 120);
        QCOMPARE(Form2->Image3->Top(), 8);
    }

    void choosingTheItemShowsTheWindowAndLaterOnlyRaisesIt() {
        ShowSolverOnly();
        QVERIFY(!Form3->Visible());
        // Triggering the action takes the path of a user's choice, through the item's OnClick,
        // without opening the list.
        InformationList()->actions().at(0)->trigger();
        QVERIFY(WaitActive(Form3));
        QVERIFY(Form2->Visible());
        TForm3* first = Form3;
        // Brings the solver window forward while the teachers window stays visible, so the second
        // choice meets a window that is already shown.
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        InformationList()->actions().at(0)->trigger();
        QVERIFY(WaitActive(Form3));
        // The same pointer and still three components in the application: the second choice
        // created no new window.
        QCOMPARE(Form3, first);
        QCOMPARE(vcl::Application->ComponentCount(), 3);
        QCOMPARE(vcl::Application->ZOrder().front(), static_cast<vcl::TForm*>(Form3));
    }

    void keyboardAltIThenD() {
        ShowSolverOnly();
        QTest::keyClick(Form2->Handle()->windowHandle(), Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(InformationList()->isVisible());
        QVERIFY(!Form3->Visible());
        // With the list open its access key needs no Alt, and the key goes to the list itself.
        QTest::keyClick(InformationList(), Qt::Key_D);
        QVERIFY(WaitActive(Form3));
        QVERIFY(!InformationList()->isVisible());
    }

    void controlsAreCreatedInTheirOrder() {
        QStringList names;
        // The names are compared as one list, so a missing, extra or swapped component fails with
        // both orders in the message.
        for (int i = 0; i < Form3->ComponentCount(); ++i) names << Str(Form3->Components(i)->Name);
        QCOMPARE(names, (QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "BitBtn1",
                                     "StaticText1"}));
    }

    void whatAUserSeesOfTheLayout() {
        CheckWhatAUserSees(Form3);
        // A failing Qt Test macro returns only from the function it stands in, so a failure inside
        // the helper has to be looked for here before going on.
        if (QTest::currentTestFailed()) return;
        // This is not the creation order: StaticText1, created last, comes first, and Label5's
        // line stands before Label1's.
        QCOMPARE(ShownTexts(Form3),
                 (QStringList{
                     "Docentes del Curso", "Dr. Gostrevan: gostrevan@example.org",
                     "Ing. Pardinel: pardinel@example.org", "Ing. Sotravix: sotravix@example.org",
                     "Mag. Melquitor: melquitor@example.org", "Mag. Ruvalcet: ruvalcet@example.org",
                     "Cerrar y regresar al cálculo"}));
        // The teacher lines start on one left edge, on the window's grey.
        Form3->Show();
        // The colour is read at the last pixel inside each label, its bottom right corner, where
        // the background shows and not a letter.
        for (vcl::TLabel* line :
             {Form3->Label1, Form3->Label2, Form3->Label3, Form3->Label4, Form3->Label5}) {
            QCOMPARE(line->Left(), Form3->Label5->Left());
            QCOMPARE(QString::number(form_inspection::ShownColour(
                                         line, QPoint(line->Width() - 1, line->Height() - 1)),
                                     16),
                     QStringLiteral("c0c0c0"));
        }
        // The heading is drawn larger and bold.
        const QFontInfo heading(Form3->StaticText1->Handle()->font()),
            line(Form3->Label1->Handle()->font());
        // QFontInfo tells which font is really used, where QFont would only repeat what was asked
        // for.
        QVERIFY(heading.bold() && !line.bold());
        QVERIFY(heading.pixelSize() > line.pixelSize());
    }

    // One row of the layout, all of it, to show the rows reach the controls.
    void theHeadingFollowsItsLayoutRow() {
        CheckControl(Form3, {.name = "StaticText1",
                             .cls = "TStaticText",
                             .bounds = QRect(192, 32, -1, 0),
                             .text = "Docentes del Curso",
                             .ownFont = true,
                             .fontHeight = 20,
                             .bold = true,
                             .rgb = 0xC0C0C0,
                             .tabOrder = 1});
    }

    void staticTextIsSunkenWithAWholeCellOfTwentyPixels() {
        // The cast gives null if the control is not built on a QLabel, so it is verified before
        // the frame is read.
        auto* label = qobject_cast<QLabel*>(Form3->StaticText1->Handle());
        QVERIFY(label);
        QCOMPARE(Form3->StaticText1->BorderStyle(), vcl::sbsSunken);
        QCOMPARE(label->frameShadow(), QFrame::Sunken);
        QCOMPARE(label->lineWidth(), 1);
        // The font's line height, ascent plus descent, is what has to fit the 20 pixels. Fonts do
        // not all land on 20 exactly, so 18, 19 and 20 pass and 21 fails.
        const int cell = QFontMetrics(label->font()).height();
        QVERIFY2(cell <= 20 && cell >= 18, qPrintable(QStringLiteral("cell %1").arg(cell)));
        // Smaller letters than a font of character height 20.
        QVERIFY(label->font().pixelSize() < 20);
    }

    void focusGoesToTheButtonAndStaysThere() {
        InformationList()->actions().at(0)->trigger();
        QVERIFY(WaitActive(Form3));
        // The focus may arrive a little after the activation, so this is retried and not compared
        // once.
        QTRY_COMPARE(Form3->ActiveControl(), static_cast<vcl::TWinControl*>(Form3->BitBtn1));
        // Tab moves to the next control that takes the focus; as the button is the only one, the
        // focus comes round to it again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Form3->ActiveControl(), static_cast<vcl::TWinControl*>(Form3->BitBtn1));
        QVERIFY(Form3->Visible());
    }

    // Each row is one way to act on the window, with whether it must hide it. Esc is the one row
    // that must leave it open.
    void waysToHideTheWindow_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("hides");
        QTest::newRow("button handler") << "click" << true;
        QTest::newRow("mouse on the button") << "mouse" << true;
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("Space") << "space" << true;
        QTest::newRow("close box or Alt+F4") << "close" << true;
        QTest::newRow("Esc") << "esc" << false;
    }
    void waysToHideTheWindow() {
        QFETCH(QString, way);
        QFETCH(bool, hides);
        // Needed for each row: the Esc row leaves the teachers window open, and the others show it
        // again at their end.
        ShowSolverOnly();
        // A marker in the solver's input, read back below to show that hiding the other window
        // does not reset it.
        Form2->Ent_a->SetText("7");
        InformationList()->actions().at(0)->trigger();
        QVERIFY(WaitActive(Form3));
        // Enter and Space act on the focused button, so the row waits for the focus before sending
        // a key.
        QTRY_VERIFY(Form3->BitBtn1->Focused());
        QWidget* button = Form3->BitBtn1->Handle();
        const WId nativeWindow = Form3->Handle()->winId();
        // One of these matches per row. A misspelt way would do nothing, and the visibility check
        // would then fail where hiding is expected.
        if (way == "click") Form3->BitBtn1->Click();
        if (way == "mouse") QTest::mouseClick(button, Qt::LeftButton);
        if (way == "enter") QTest::keyClick(button, Qt::Key_Return);
        if (way == "space") QTest::keyClick(button, Qt::Key_Space);
        if (way == "esc") QTest::keyClick(button, Qt::Key_Escape);
        if (way == "close") {
            // What the window manager sends for the close box or Alt+F4.
            QCloseEvent close;
            // Goes to the native window, as a close from outside does. sendEvent returns after
            // delivery, so the result can be checked at once and the event can live on the stack.
            QCoreApplication::sendEvent(Form3->Handle()->windowHandle(), &close);
        }
        QCOMPARE(Form3->Visible(), !hides);
        // Hiding this window must not end the program.
        QVERIFY(!vcl::Application->Terminated());
        if (hides) {
            QVERIFY(WaitActive(Form2));
            QCOMPARE(Str(Form2->Ent_a->Text()), QStringLiteral("7"));
            // Shown again, it is the same native window: pagers and the
            // window manager keep track of it.
            QVERIFY(Form3->Handle()->windowHandle()->handle());
            InformationList()->actions().at(0)->trigger();
            QVERIFY(WaitActive(Form3));
            QCOMPARE(Form3->Handle()->winId(), nativeWindow);
        }
    }

    void reopeningShowsTheSameWindowWhereItWas() {
        InformationList()->actions().at(0)->trigger();
        QVERIFY(WaitActive(Form3));
        // Moves and resizes the window away from its layout, so that a reset on showing it again
        // would be noticed.
        Form3->SetBounds(200, 150, 500, 330);
        const QRect before = Form3->Handle()->geometry();
        Form3->BitBtn1->Click();
        QVERIFY(!Form3->Visible());
        InformationList()->actions().at(0)->trigger();
        QVERIFY(WaitActive(Form3));
        QCOMPARE(Form3->Handle()->geometry(), before);
        QCOMPARE(Str(Form3->Label5->Text()),
                 QStringLiteral("Dr. Gostrevan: gostrevan@example.org"));
        QCOMPARE(Str(Form3->StaticText1->Text()), QStringLiteral("Docentes del Curso"));
        // Later tests share this window, so the 500 by 330 size must not stay.
        Form3->SetBounds(171, 111, 544, 375);
    }

    void solverKeepsWorkingWhileTheWindowIsOpen() {
        ShowSolverOnly();
        InformationList()->actions().at(0)->trigger();
        QVERIFY(WaitActive(Form3));
        Form2->Ent_a->SetText("1");
        Form2->Ent_b->SetText("-3");
        Form2->Ent_c->SetText("2");
        // The equation is x² - 3x + 2 = 0: the discriminant is 9 - 8 = 1, the roots are (3 ± 1) /
        // 2. The larger, 2, is expected in Edit1 and 1 in Edit2, with three decimals.
        Form2->BotResolver->Click();
        QCOMPARE(Str(Form2->Edit1->Text()), QStringLiteral("2.000"));
        QCOMPARE(Str(Form2->Edit2->Text()), QStringLiteral("1.000"));
        QVERIFY(Form3->Visible());
        QCOMPARE(Str(Form3->Label1->Text()), QStringLiteral("Ing. Pardinel: pardinel@example.org"));
    }
};

RESOLVENTE_GUI_TEST_MAIN(TeachersWindowTest)
#include "teachers_window_test.moc"
