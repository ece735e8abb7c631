// The application frame: start-up, the window set, showing and closing,
// the error report and the fatal start-up box.

#include <locale.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "app/command_line.h"
#include "app/startup.h"
#include "assets/assets.h"
#include "gui_test_main.h"
#include "runtime/faults.h"
#include "runtime/regional.h"
#include "runtime/report.h"
#include "vcl/detail/error_box.h"

namespace {

// One message-box request together with the enabled state of the three windows at the moment it
// was made. The tests below drive the real windows of the program, created once and shared by all
// the slots; RaiseInHandler makes a button's handler throw, the layer turns the fault into a
// request, and the hook set by RecordReports stores it here instead of opening a box. The enabled
// flags must be captured inside the hook, because the windows are enabled again by the time Click
// returns.
struct Report {
    vcl::TMessageBoxRequest request;
    bool form1Enabled, form2Enabled, form3Enabled;
};

// A window that checks its reference while it is being built.
class TProbeForm;
// CreateForm takes this pointer by reference and has to fill it before the constructor body runs.
// The class is declared ahead only so that the pointer can exist before the constructor that reads
// it.
TProbeForm* ProbeForm = nullptr;
bool probeSawItself = false;
bool probeFails = false;

class TProbeForm : public vcl::TForm {
  public:
    // The comparison comes before the throw, so a construction that fails still leaves proof that
    // the reference was already set.
    explicit TProbeForm(vcl::TComponent* owner) : vcl::TForm(owner) {
        probeSawItself = ProbeForm == this;
        if (probeFails) throw runtime::EConvertError("cannot build");
    }
};

// Throws from inside Qt's event delivery.
class Thrower : public QObject {
  public:
    // Only an event of type User throws; the rest keep QObject's normal handling, so the object
    // can live and die like any other.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("thrown inside an event");
        return QObject::event(e);
    }
};

// Runs the event loop until the window is active and gives false on a timeout, so the result has
// to be checked and not just waited for.
bool WaitActive(vcl::TForm* form) { return QTest::qWaitForWindowActive(form->Handle()); }

}  // namespace

// Qt Test runs the slots in the order they are declared, and they share the windows, the
// application object and the hook. A slot that changes one of these must put it back or leave it
// as the next ones expect; moving a slot can change what it starts from.
class FrameTest : public QObject {
    Q_OBJECT

    std::vector<Report> reports_;

    // Empties the list and installs the recording hook, replacing whichever hook was there. Tests
    // that set a hook of their own call this again at the end, and tests that count reports call
    // it first so that earlier ones do not add to the count.
    void RecordReports() {
        reports_.clear();
        vcl::Application->SetMessageBoxHook([this](const vcl::TMessageBoxRequest& r) {
            reports_.push_back({r, Form1->Handle()->isEnabled(), Form2->Handle()->isEnabled(),
                                Form3->Handle()->isEnabled()});
        });
    }

    // Borrows the resolver button's OnClick to throw inside a real click, then gives the button
    // its own handler back. That last step is reached only if Click returns, so the layer must
    // catch the fault on the way. The whole call is synchronous, which lets callers capture locals
    // by reference.
    void RaiseInHandler(std::function<void()> fault) {
        Form2->BotResolver->OnClick = [fault](vcl::TObject*) { fault(); };
        Form2->BotResolver->Click();
        Form2->BotResolver->OnClick = [](vcl::TObject* s) { Form2->BotResolverClick(s); };
    }

  private slots:
    void initTestCase() {
        // The windows must exist first: the hook and nearly all the slots dereference Form1, Form2
        // and Form3.
        app::CreateWindows();
        RecordReports();
    }

    void windowsAreCreatedHiddenInOrder() {
        QVERIFY(Form1 && Form2 && Form3);
        // The creation order checked here is relied on below, where the table of captions and
        // bounds picks each window by its component index.
        QCOMPARE(vcl::Application->ComponentCount(), 3);
        QCOMPARE(vcl::Application->Components(0), static_cast<vcl::TComponent*>(Form1));
        QCOMPARE(vcl::Application->Components(1), static_cast<vcl::TComponent*>(Form2));
        QCOMPARE(vcl::Application->Components(2), static_cast<vcl::TComponent*>(Form3));
        QCOMPARE(vcl::Application->MainForm(), static_cast<vcl::TForm*>(Form1));
        // The casts give the braced list a single element type; three different window classes
        // would not deduce one.
        for (vcl::TForm* form : {static_cast<vcl::TForm*>(Form1), static_cast<vcl::TForm*>(Form2),
                                 static_cast<vcl::TForm*>(Form3)})
            QVERIFY2(!form->Visible(), form->Caption().c_str());
    }

    void windowsHaveTheirCaptionsAndOuterBounds_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<int>("menuBar");
        QTest::addColumn<uint>("background");
        // clNone is painted as its own value's colour bits: white.
        QTest::newRow("Form1") << 0 << "Form1" << QRect(2, 26, 798, 521) << 0 << 0xFFFFFFu;
        QTest::newRow("Form2") << 1 << "Form2" << QRect(158, 108, 492, 380) << 19 << 0xC0C0C0u;
        QTest::newRow("Form3") << 2 << "Form3" << QRect(171, 111, 544, 375) << 0 << 0xC0C0C0u;
    }
    void windowsHaveTheirCaptionsAndOuterBounds() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QRect, outer);
        QFETCH(int, menuBar);
        QFETCH(uint, background);
        auto* form = static_cast<vcl::TForm*>(vcl::Application->Components(index));
        QCOMPARE(QString::fromStdString(form->Caption()), caption);
        QCOMPARE(QRect(form->Left(), form->Top(), form->Width(), form->Height()), outer);
        // Offscreen there is no window manager: a classic frame (4 px
        // borders, 19 px caption) is taken off, and the menu bar.
        QCOMPARE(form->Handle()->geometry(),
                 QRect(outer.left(), outer.top(), outer.width() - 8, outer.height() - 27));
        // The widget's geometry includes the menu bar, the client area does not. For Form2, 380 -
        // 27 leaves a widget 353 high, and its 19 px menu bar leaves a client height of 334; the
        // width is 492 - 8 = 484.
        QCOMPARE(form->ClientHeight(), outer.height() - 27 - menuBar);
        QCOMPARE(form->ClientWidth(), outer.width() - 8);
        QCOMPARE(form->ClientHandle()->palette().color(QPalette::Window).rgb() & 0xFFFFFFu,
                 background);
        QVERIFY(form->ClientHandle()->autoFillBackground());
    }

    void referenceIsSetBeforeTheLayoutAndEmptiedOnFailure() {
        probeFails = false;
        vcl::Application->CreateForm(ProbeForm);
        QVERIFY(probeSawItself);
        QVERIFY(ProbeForm);
        // A window created later does not take over as the main one.
        QCOMPARE(vcl::Application->MainForm(), static_cast<vcl::TForm*>(Form1));
        // Deleting the window does not empty the global, so it is cleared by hand. The window also
        // leaves the application's components, or the final count would be 4.
        delete ProbeForm;
        ProbeForm = nullptr;

        probeFails = true;
        // Without this reset, the true left by the first construction would satisfy the check
        // after the failing one.
        probeSawItself = false;
        QVERIFY_THROWS_EXCEPTION(runtime::EConvertError, vcl::Application->CreateForm(ProbeForm));
        QVERIFY(probeSawItself);
        QCOMPARE(ProbeForm, nullptr);
        QCOMPARE(vcl::Application->ComponentCount(), 3);
    }

    void fatalStartupErrorNamesClassModuleAndMessage() {
        RecordReports();
        vcl::Application->ShowFatalError(
            std::make_exception_ptr(runtime::EConvertError("cannot build")));
        QCOMPARE(reports_.size(), size_t(1));
        QCOMPARE(QString::fromStdString(reports_[0].request.caption),
                 QStringLiteral("Application Error"));
        // No point is added after the message here, unlike in the ordinary error report, where
        // "bad thing" is shown as "bad thing.".
        QCOMPARE(QString::fromStdString(reports_[0].request.text),
                 QStringLiteral("Exception EConvertError in module frame_test.\ncannot build"));
        QCOMPARE(reports_[0].request.icon, vcl::TMessageBoxIcon::Error);
    }

    void titleComesFromTheExecutableName() {
        // "frame_test": the first character keeps its case, the rest are lowered.
        QCOMPARE(QString::fromStdString(vcl::Application->Title()), QStringLiteral("frame_test"));
    }

    void programIconComesFromTheIconFile() {
        vcl::Application->SetIcon(assets::MainIcon());
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
        // Empty icon data must still leave the application with some icon. The stored one is set
        // again afterwards for the slots that follow.
        vcl::Application->SetIcon({});
        QVERIFY(!QApplication::windowIcon().isNull());
        vcl::Application->SetIcon(assets::MainIcon());
    }

    void startupShowState_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("state");
        // The state travels as an int so that the table holds a plain built-in type; the test
        // casts the parsed value the same way.
        QTest::newRow("none") << QStringList{} << int(vcl::TWindowState::wsNormal);
        QTest::newRow("-iconic") << QStringList{"-iconic"} << int(vcl::TWindowState::wsMinimized);
        QTest::newRow("--maximized")
            << QStringList{"--maximized"} << int(vcl::TWindowState::wsMaximized);
        QTest::newRow("last one wins")
            << QStringList{"--maximized", "-iconic"} << int(vcl::TWindowState::wsMinimized);
        // The number of dashes counts: "-iconic" takes one and "--maximized" two, so both
        // arguments here are unknown and the state stays normal.
        QTest::newRow("unknown ignored")
            << QStringList{"--iconic", "-maximized"} << int(vcl::TWindowState::wsNormal);
    }

    void startupShowState() {
        QFETCH(QStringList, arguments);
        QFETCH(int, state);
        // Owns the bytes that argv only points to, so it has to outlive the parse. The first entry
        // fills the program-name position.
        std::vector<QByteArray> storage{"program"};
        for (const QString& a : arguments) storage.push_back(a.toUtf8());
        std::vector<const char*> argv;
        for (const QByteArray& a : storage) argv.push_back(a.constData());
        QCOMPARE(int(app::ParseCommandLine(argv).showState), state);
    }

    void startupShowStateAppliesToTheMainWindow_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("minimised") << int(vcl::TWindowState::wsMinimized);
        QTest::newRow("maximised") << int(vcl::TWindowState::wsMaximized);
        QTest::newRow("normal") << int(vcl::TWindowState::wsNormal);
    }
    void startupShowStateAppliesToTheMainWindow() {
        QFETCH(int, state);
        // Each row starts from a hidden, normal window, so the state found after ShowMainForm can
        // only come from StartupState and not from the row before.
        Form1->Hide();
        Form1->SetWindowState(vcl::TWindowState::wsNormal);
        vcl::Application->StartupState = vcl::TWindowState(state);
        vcl::Application->ShowMainForm();
        QVERIFY(Form1->Visible());
        QCOMPARE(int(Form1->WindowState()), state);
        vcl::Application->StartupState = vcl::TWindowState::wsNormal;
        Form1->SetWindowState(vcl::TWindowState::wsNormal);
    }

    void showingMakesVisibleRaisesAndActivates() {
        Form1->Show();
        QVERIFY(WaitActive(Form1));
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        QVERIFY(Form2->Visible());
        QCOMPARE(vcl::Application->ComponentCount(), 3);
        Form1->Show();
        QVERIFY(WaitActive(Form1));
        // Already visible: only raised and activated, the same window.
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        QCOMPARE(vcl::Application->ComponentCount(), 3);
        QCOMPARE(vcl::Application->ZOrder().front(), static_cast<vcl::TForm*>(Form2));
    }

    // Ordinary top-level windows, so that any window can lie above the
    // others and each is minimised alone; they keep their frame's boxes.
    void secondaryWindowsAreOrdinaryTopLevelWindows() {
        // Both windows are shown before the loop because windowHandle() is null until the native
        // window has been created.
        Form2->Show();
        Form3->Show();
        for (vcl::TForm* form :
             {static_cast<vcl::TForm*>(Form2), static_cast<vcl::TForm*>(Form3)}) {
            QCOMPARE(form->Handle()->windowHandle()->transientParent(), nullptr);
            QCOMPARE(form->Handle()->windowType(), Qt::Window);
        }
        Form3->Close();
    }

    void closingASecondaryWindowHidesItAndKeepsItsContents() {
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        Form2->Ent_a->SetText("1");
        Form2->Edit1->SetText("kept");
        Form2->Ent_b->SetFocus();
        Form2->Close();
        QVERIFY(!Form2->Visible());
        // Form1 takes the activation because it was left visible by an earlier slot while Form3 is
        // closed.
        QVERIFY(WaitActive(Form1));
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        QCOMPARE(QString::fromStdString(Form2->Ent_a->Text()), QStringLiteral("1"));
        QCOMPARE(QString::fromStdString(Form2->Edit1->Text()), QStringLiteral("kept"));
        QCOMPARE(Form2->ActiveControl(), static_cast<vcl::TWinControl*>(Form2->Ent_b));
    }

    void closingTheActiveWindowActivatesTheTopmostRemaining() {
        Form1->Show();
        Form2->Show();
        Form3->Show();
        QVERIFY(WaitActive(Form3));
        Form3->Close();
        QVERIFY(!Form3->Visible());
        QVERIFY(WaitActive(Form2));
        // Showing Form1 raises it above Form2, so the order from the bottom becomes Form2, Form1,
        // Form3. Closing Form3 must now activate Form1, where the first half gave Form2: the
        // choice follows the stacking order, not the creation order.
        Form1->Show();
        QVERIFY(WaitActive(Form1));
        Form3->Show();
        QVERIFY(WaitActive(Form3));
        Form3->Close();
        QVERIFY(WaitActive(Form1));
    }

    void aMinimisedSecondaryWindowStaysMinimisedWhenShown() {
        Form3->Show();
        Form3->SetWindowState(vcl::TWindowState::wsMinimized);
        // Show must not restore a minimised window, which still counts as visible.
        Form3->Show();
        QCOMPARE(Form3->WindowState(), vcl::TWindowState::wsMinimized);
        QVERIFY(Form3->Visible());
        Form3->SetWindowState(vcl::TWindowState::wsNormal);
        Form3->Close();
    }

    void shrinkingAWindowBringsScrollBars() {
        Form2->Show();
        auto* scroller = Form2->Handle()->findChild<QScrollArea*>();
        QVERIFY(scroller);
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        // Less the frame, this leaves 192 by 123, far below the full-size client area of 484 by
        // 334, so both bars are needed. The layout may only settle once events have run, hence the
        // retrying check.
        Form2->SetBounds(158, 108, 200, 150);
        QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        Form2->SetBounds(158, 108, 492, 380);
        QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
    }

    // The text rule itself is report_test's; here, that a fault raised in a
    // handler reaches the box through it, and that the layer takes no text
    // for a format.
    void errorReportText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the rule's point added") << "Floating point overflow"
                                                << "Floating point overflow.";
        // The message holds both printf-style marks and a Qt place marker; if it were passed
        // through either kind of formatting, the shown text would differ.
        QTest::newRow("format characters") << "'%s %n %1' is not a valid floating point value"
                                           << "'%s %n %1' is not a valid floating point value.";
    }
    void errorReportText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        RecordReports();
        RaiseInHandler([&] { throw runtime::EConvertError(message.toStdString()); });
        QCOMPARE(reports_.size(), size_t(1));
        QCOMPARE(QString::fromStdString(reports_[0].request.text), shown);
        QCOMPARE(QString::fromStdString(reports_[0].request.caption),
                 QString::fromStdString(vcl::Application->Title()));
        QCOMPARE(reports_[0].request.icon, vcl::TMessageBoxIcon::Error);
    }

    void anythingThrownIsReportedAndNeverEscapes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fault of the family") << 0 << "Floating point division by zero.";
        QTest::newRow("standard exception") << 1 << "bad thing.";
        QTest::newRow("anything else") << 2 << "Unknown exception.";
        // std::bad_alloc is a standard exception too, but it must get this fixed text and not its
        // own what().
        QTest::newRow("out of memory") << 3 << "Out of memory.";
    }
    void anythingThrownIsReportedAndNeverEscapes() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        RecordReports();
        RaiseInHandler([kind] {
            // Kind 2 matches none of the tests and falls through to throwing an int, which no
            // handler for std::exception can catch.
            if (kind == 0) throw runtime::EZeroDivide();
            if (kind == 1) throw std::runtime_error("bad thing");
            if (kind == 3) throw std::bad_alloc();
            throw 42;
        });
        QCOMPARE(reports_.size(), size_t(1));
        QCOMPARE(QString::fromStdString(reports_[0].request.text), shown);
    }

    void errorReportReleasesTheMouseCapture() {
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        Form2->BotResolver->Handle()->grabMouse();
        QCOMPARE(QWidget::mouseGrabber(), Form2->BotResolver->Handle());
        // Starts as a non-null widget, so finding null at the end proves both that the hook ran
        // and that the capture was already released by then.
        QWidget* grabberDuringReport = Form2->Handle();
        vcl::Application->SetMessageBoxHook(
            [&](const vcl::TMessageBoxRequest&) { grabberDuringReport = QWidget::mouseGrabber(); });
        RaiseInHandler([] { throw runtime::EOverflow(); });
        // The hook above refers to a local variable, so it must be replaced before this slot
        // returns.
        RecordReports();
        QCOMPARE(grabberDuringReport, nullptr);
    }

    void aFaultInsideEventDeliveryIsReported() {
        RecordReports();
        Thrower thrower;
        QEvent event(QEvent::User);
        // sendEvent delivers before it returns, so the report is already recorded when it is
        // counted.
        QCoreApplication::sendEvent(&thrower, &event);
        QCOMPARE(reports_.size(), size_t(1));
        QCOMPARE(QString::fromStdString(reports_[0].request.text),
                 QStringLiteral("thrown inside an event."));
    }

    void errorReportIsModalAndRestoresActiveWindowAndFocus() {
        // Form3 stays hidden throughout, which the second half needs to show that a hidden window
        // is not disabled.
        Form3->Close();
        Form1->Show();
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        Form2->Ent_c->SetFocus();
        // A window disabled before the report stays disabled after it.
        Form1->SetEnabled(false);
        RecordReports();
        RaiseInHandler([] { throw runtime::EOverflow(); });
        QCOMPARE(reports_.size(), size_t(1));
        QVERIFY(!reports_[0].form2Enabled);
        QVERIFY(!Form1->Enabled());
        QVERIFY(Form2->Enabled());
        QVERIFY(Form3->Enabled());
        QVERIFY(WaitActive(Form2));
        QCOMPARE(Form2->ActiveControl(), static_cast<vcl::TWinControl*>(Form2->Ent_c));
        QVERIFY(Form2->Ent_c->Focused());

        // Same fault with Form1 enabled: now the report itself must disable it and then enable it
        // again.
        Form1->SetEnabled(true);
        RecordReports();
        RaiseInHandler([] { throw runtime::EOverflow(); });
        QVERIFY(!reports_[0].form1Enabled);
        QVERIFY(!reports_[0].form2Enabled);
        QVERIFY(reports_[0].form3Enabled);  // hidden: left alone
        QVERIFY(Form1->Enabled());
        QVERIFY(Form2->Enabled());
    }

    void errorReportOnTheRealMessageBox() {
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        Form2->Ent_b->SetFocus();
        // With no hook, the layer opens its real box.
        vcl::Application->SetMessageBoxHook(nullptr);
        QString title, text;
        bool critical = false, windowsDisabled = false, ownedByForm2 = false, noMinMax = false;
        int buttons = 0;
        // Has to be scheduled before the fault, because RaiseInHandler blocks while the box is
        // open and the timer fires from the box's own event loop. The findings are copied to
        // locals to be checked after the box has closed.
        QTimer::singleShot(0, [&] {
            auto* box = dynamic_cast<vcl::ErrorBox*>(QApplication::activeModalWidget());
            // If no box came up, the locals keep their initial values and the checks below fail.
            if (!box) return;
            title = box->windowTitle();
            text = box->ShownText();
            for (const QLabel* label : box->findChildren<QLabel*>())
                critical = critical || !label->pixmap().isNull();
            buttons = int(box->findChildren<QAbstractButton*>().size());
            windowsDisabled = !Form1->Handle()->isEnabled() && !Form2->Handle()->isEnabled();
            ownedByForm2 =
                box->windowHandle()->transientParent() == Form2->Handle()->windowHandle() &&
                box->windowModality() == Qt::ApplicationModal;
            noMinMax = !(box->windowFlags() &
                         (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            // Closes the box; without it RaiseInHandler would not return.
            QTest::keyClick(box, Qt::Key_Enter);
        });
        // The tags check that the box shows the message as plain text and does not render it as
        // markup.
        RaiseInHandler(
            [] { throw runtime::EConvertError("'<b>x</b>' is not a valid floating point value"); });
        RecordReports();
        QCOMPARE(title, QString::fromStdString(vcl::Application->Title()));
        QCOMPARE(text, QStringLiteral("'<b>x</b>' is not a valid floating point value."));
        QVERIFY(critical);
        QCOMPARE(buttons, 1);
        QVERIFY(windowsDisabled);
        QVERIFY(ownedByForm2);
        QVERIFY(noMinMax);
        QVERIFY(Form2->Enabled());
        QVERIFY(WaitActive(Form2));
        QVERIFY(Form2->Ent_b->Focused());
    }

    void settingsChangeRereadsTheDecimalSeparator() {
        // The locale this test switches to must exist, or the test proves nothing.
        const locale_t spanish = newlocale(LC_NUMERIC_MASK, "es_AR.UTF-8", locale_t(0));
        QVERIFY2(spanish != locale_t(0), "the es_AR.UTF-8 locale is not installed");
        freelocale(spanish);
        QCOMPARE(runtime::Regional().decimalSeparator, '.');

        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", "es_AR.UTF-8");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        // Read now but compared only after the environment is restored: a failing QCOMPARE leaves
        // the slot at once and would otherwise leave the Spanish locale to the later ones.
        const char afterSpanish = runtime::Regional().decimalSeparator;
        qputenv("LC_ALL", saved);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(afterSpanish, ',');
        QCOMPARE(runtime::Regional().decimalSeparator, '.');
    }

    // Late: the offscreen platform keeps a window that was minimised from
    // taking the activation afterwards.
    void minimisingTheMainWindowTakesTheOthersWithIt() {
        Form1->Show();
        Form3->Show();
        Form2->Show();
        QVERIFY(WaitActive(Form2));
        // The native identifiers are kept to show later that the windows were hidden and shown
        // again, not rebuilt.
        const WId solverWindow = Form2->Handle()->winId();
        const WId teachersWindow = Form3->Handle()->winId();
        Form1->SetWindowState(vcl::TWindowState::wsMinimized);
        QTRY_COMPARE(Form1->WindowState(), vcl::TWindowState::wsMinimized);
        QVERIFY(!Form2->Handle()->isVisible());
        QVERIFY(!Form3->Handle()->isVisible());
        // Told again (a second report of the same state) changes nothing:
        // what went with the program still comes back.
        vcl::Application->Windows().ProgramStateChanged(vcl::TProgramState::Minimized);
        Form1->SetWindowState(vcl::TWindowState::wsNormal);
        QTRY_COMPARE(Form1->WindowState(), vcl::TWindowState::wsNormal);
        QVERIFY(Form2->Handle()->isVisible());
        QVERIFY(Form3->Handle()->isVisible());
        QVERIFY(WaitActive(Form2));
        // The same native windows came back.
        QCOMPARE(Form2->Handle()->winId(), solverWindow);
        QCOMPARE(Form3->Handle()->winId(), teachersWindow);
        Form3->Close();
    }

    // Last: it ends the run.
    void closingTheMainWindowEndsTheRun() {
        // All three windows are open, so the run has to end although two others are still showing.
        Form1->Show();
        Form2->Show();
        Form3->Show();
        QVERIFY(!vcl::Application->Terminated());
        Form1->Close();
        QVERIFY(vcl::Application->Terminated());
        // Nothing is asked and no window is destroyed before the end.
        QCOMPARE(vcl::Application->ComponentCount(), 3);
    }
};

// The generated main builds the application object before the test object, since no widget can be
// created without it.
RESOLVENTE_GUI_TEST_MAIN(FrameTest)
#include "frame_test.moc"
