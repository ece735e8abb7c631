// The solver window: its layout, keyboard and focus, solving from typed
// text, faults, and the transparent pictures.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <climits>
#include <exception>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "examples_file.h"
#include "form_inspection.h"
#include "gui_test_main.h"
#include "program_windows.h"
#include "runtime/regional.h"
#include "vcl/detail/qt_bridge.h"

// Lets an Example travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(testing_support::Example)

namespace {

using form_inspection::CheckControl;
using form_inspection::CheckWhatAUserSees;
using form_inspection::ShownTexts;
using form_inspection::Str;

vcl::TWinControl* Named(const QString& name) {
    return form_inspection::Named<vcl::TWinControl>(Form2, name);
}

// The placeholder keeps a null active control from being read and gives a failed comparison
// something readable to print.
QString FocusedName() {
    const vcl::TWinControl* active = Form2->ActiveControl();
    return active ? Str(active->Name) : QStringLiteral("(none)");
}

// Focus may arrive only after events have run, so this polls. A failed check returns from this
// helper alone; the test is marked as failed, but its remaining lines still run.
void Focus(vcl::TWinControl* control) {
    control->SetFocus();
    QTRY_VERIFY(control->Focused());
}

void Coefficients(const QString& a, const QString& b, const QString& c) {
    Form2->Ent_a->SetText(a.toStdString());
    Form2->Ent_b->SetText(b.toStdString());
    Form2->Ent_c->SetText(c.toStdString());
}

}  // namespace

// All slots work on the same live windows, and Qt Test runs them in the order declared. Text and
// focus carry over from one to the next, so each test sets the fields it depends on.
class SolverWindowTest : public QObject {
    Q_OBJECT

    std::vector<std::string> reports_;

  private slots:
    // The hook keeps a reference to reports_, so it goes on collecting for all later tests.
    void initTestCase() { QVERIFY(gui_fixture::OpenProgramWindows(reports_)); }

    // Has to come before the other tests: once any of them has opened the solver window, its first
    // activation is past.
    void firstActivationFocusesEntA() {
        Form1->Button1->Click();
        QVERIFY(QTest::qWaitForWindowActive(Form2->Handle()));
        QTRY_COMPARE(FocusedName(), QStringLiteral("Ent_a"));
        // Enter in an edit box presses nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(Form2->Edit1->Text().empty());
    }

    void fieldsAreDeclaredInCreationOrder() {
        QStringList names;
        // The component index follows creation, so a control added in the middle shifts all the
        // later ones and the fixed indexes 9 and 14 below.
        for (int i = 0; i < Form2->ComponentCount(); ++i) names << Str(Form2->Components(i)->Name);
        QCOMPARE(names, (QStringList{"Image3", "Image4", "GroupBox2", "Label1", "Label2", "Label3",
                                     "Label4", "Label5", "Label12", "Ent_a", "Ent_b", "Ent_c",
                                     "BotResolver", "Edit1", "Edit2", "MainMenu1", "MenuInformacin",
                                     "MenuDatosdelDocentedelCurso"}));
        QCOMPARE(static_cast<vcl::TComponent*>(Form2->Ent_a), Form2->Components(9));
        QCOMPARE(static_cast<vcl::TComponent*>(Form2->Edit2), Form2->Components(14));
    }

    void whatAUserSeesOfTheLayout() {
        CheckWhatAUserSees(Form2);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ShownTexts(Form2), (QStringList{"Ecuación de Segundo Grado", "a x^2 + b x + c =0",
                                                 "Resolver", "a", "b", "c", "X1", "X2"}));
        // The captions and the fields stand in the group, the pictures beside it.
        for (vcl::TControl* control : form_inspection::Controls(Form2)) {
            const bool inGroup =
                control != Form2->GroupBox2 && control != Form2->Image3 && control != Form2->Image4;
            QCOMPARE(control->Parent(), inGroup ? static_cast<vcl::TWinControl*>(Form2->GroupBox2)
                                                : static_cast<vcl::TWinControl*>(Form2));
        }
        // Each caption names the field on its right, on the same line.
        const std::pair<vcl::TLabel*, vcl::TEdit*> pairs[] = {{Form2->Label1, Form2->Ent_a},
                                                              {Form2->Label2, Form2->Ent_b},
                                                              {Form2->Label3, Form2->Ent_c},
                                                              {Form2->Label4, Form2->Edit1},
                                                              {Form2->Label5, Form2->Edit2}};
        for (const auto& [label, field] : pairs) {
            // Both rectangles are relative to the same parent, the group, and can be compared
            // directly.
            const QRect caption = label->Handle()->geometry(), box = field->Handle()->geometry();
            // On the same line means that the vertical ranges overlap; the tops need not be equal,
            // as a caption is usually lower than its field.
            QVERIFY2(caption.right() < box.left() && caption.top() < box.bottom() &&
                         caption.bottom() > box.top(),
                     label->Name.c_str());
        }
    }

    // The window's grey, white fields to type into, the results on yellow.
    void shownColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("rgb");
        QTest::newRow("group") << "GroupBox2" << 0xC0C0C0u;
        QTest::newRow("caption") << "Label4" << 0xC0C0C0u;
        QTest::newRow("coefficient") << "Ent_b" << 0xFFFFFFu;
        QTest::newRow("result") << "Edit2" << 0xFFFFE1u;
    }
    void shownColours() {
        QFETCH(QString, name);
        QFETCH(uint, rgb);
        vcl::TControl* control = form_inspection::Named(Form2, name);
        QVERIFY(control);
        // The colour is read from what is drawn, so the window has to be visible.
        Form2->Show();
        // Where no text is drawn: a caption's corner below the letters'
        // baseline, a field's corner inside its edge.
        const int inset = dynamic_cast<vcl::TLabel*>(control) ? 1 : 4;
        // Counted back from the lower right corner: a field of 80 by 21 is read at (76, 17).
        const QPoint inside(control->Width() - inset, control->Height() - inset);
        // Compared as hexadecimal text so that a failure prints colours such as c0c0c0 instead of
        // decimal numbers.
        QCOMPARE(QString::number(form_inspection::ShownColour(control, inside), 16),
                 QString::number(rgb, 16));
    }

    // One row of the layout, all of it, to show the rows reach the controls.
    void theFirstFieldFollowsItsLayoutRow() {
        CheckControl(Form2, {.name = "Ent_a",
                             .cls = "TEdit",
                             .parent = "GroupBox2",
                             .bounds = QRect(41, 37, 80, 21),
                             .rgb = 0xFFFFFF,
                             .tabOrder = 0});
    }

    void editsHaveNoLengthLimit() {
        for (vcl::TEdit* edit :
             {Form2->Ent_a, Form2->Ent_b, Form2->Ent_c, Form2->Edit1, Form2->Edit2})
            QCOMPARE(static_cast<QLineEdit*>(edit->Handle())->maxLength(), INT_MAX);
        // Longer than the 32767 characters a QLineEdit takes by default, so a field left at that
        // limit would cut the text and the sizes would differ.
        const std::string longText(40000, '7');
        Form2->Ent_a->SetText(longText);
        QCOMPARE(Form2->Ent_a->Text().size(), longText.size());
        // Emptied because the window is shared with the tests that follow.
        Form2->Ent_a->SetText("");
    }

    void tabOrder_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // The ring is Ent_a, Ent_b, Ent_c, BotResolver, Edit1, Edit2 and back to Ent_a. The arrow
        // keys walk it from the button only; in an edit box they belong to the text cursor.
        QTest::newRow("Ent_a Tab") << "Ent_a" << int(Qt::Key_Tab) << "Ent_b";
        QTest::newRow("Ent_b Tab") << "Ent_b" << int(Qt::Key_Tab) << "Ent_c";
        QTest::newRow("Ent_c Tab") << "Ent_c" << int(Qt::Key_Tab) << "BotResolver";
        QTest::newRow("BotResolver Tab") << "BotResolver" << int(Qt::Key_Tab) << "Edit1";
        QTest::newRow("Edit1 Tab") << "Edit1" << int(Qt::Key_Tab) << "Edit2";
        QTest::newRow("Edit2 Tab wraps") << "Edit2" << int(Qt::Key_Tab) << "Ent_a";
        QTest::newRow("Ent_a Shift+Tab wraps") << "Ent_a" << int(Qt::Key_Backtab) << "Edit2";
        QTest::newRow("BotResolver Shift+Tab") << "BotResolver" << int(Qt::Key_Backtab) << "Ent_c";
        QTest::newRow("button Left") << "BotResolver" << int(Qt::Key_Left) << "Ent_c";
        QTest::newRow("button Up") << "BotResolver" << int(Qt::Key_Up) << "Ent_c";
        QTest::newRow("button Right") << "BotResolver" << int(Qt::Key_Right) << "Edit1";
        QTest::newRow("button Down") << "BotResolver" << int(Qt::Key_Down) << "Edit1";
        QTest::newRow("edit Right keeps focus") << "Ent_b" << int(Qt::Key_Right) << "Ent_b";
    }
    void tabOrder() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        Form2->Show();
        // An inactive window has no focus widget to receive the key, so activation is awaited
        // first.
        QVERIFY(QTest::qWaitForWindowActive(Form2->Handle()));
        Focus(Named(from));
        // Qt reports Shift+Tab as its own key, Backtab, with the Shift modifier still set, and the
        // simulated press has to look the same.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_COMPARE(FocusedName(), to);
    }

    void fourTabsFromEntAReachEdit1() {
        Focus(Form2->Ent_a);
        // The focus widget is asked for again at each step because every Tab moves it: Ent_b,
        // Ent_c, BotResolver, Edit1.
        for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedName(), QStringLiteral("Edit1"));
    }

    void arrowNavigationWrapsInsideTheGroup_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("to");
        QTest::newRow("forward past the end") << "Edit2" << true << "Ent_a";
        QTest::newRow("backward past the start") << "Ent_a" << false << "Edit2";
    }
    void arrowNavigationWrapsInsideTheGroup() {
        QFETCH(QString, from);
        QFETCH(bool, forward);
        QFETCH(QString, to);
        Focus(Named(from));
        // Calls the group's own search without a key press, since an edit box would keep the arrow
        // key. This reaches the wrap at both ends.
        Form2->GroupBox2->SelectNext(
            Named(from), forward ? vcl::TTabDirection::Forward : vcl::TTabDirection::Backward,
            vcl::TFocusCandidates::AnyFocusable);
        QTRY_COMPARE(FocusedName(), to);
    }

    void keysThatPressTheButton_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("pressed");
        // A press counts with no modifier held: Return, keypad Enter and Space work on the focused
        // button, while Shift or Ctrl with Return does not. From an edit box neither Enter nor Esc
        // reaches the button.
        QTest::newRow("Enter on the button") << "BotResolver" << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("keypad Enter on the button")
            << "BotResolver" << int(Qt::Key_Enter) << 0 << true;
        QTest::newRow("Space on the button") << "BotResolver" << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("Shift+Enter on the button")
            << "BotResolver" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Enter on the button")
            << "BotResolver" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("Esc on the button") << "BotResolver" << int(Qt::Key_Escape) << 0 << false;
        QTest::newRow("Enter in Ent_c") << "Ent_c" << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("Enter in Edit1") << "Edit1" << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("Esc in Ent_a") << "Ent_a" << int(Qt::Key_Escape) << 0 << false;
    }
    void keysThatPressTheButton() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, pressed);
        // Valid coefficients, so a press must leave a result: x^2 - 3x + 2 has the roots (3 + 1) /
        // 2 = 2 and (3 - 1) / 2 = 1, the first of which goes to Edit1.
        Coefficients("1", "-3", "2");
        Form2->Edit1->SetText("");
        Form2->Edit2->SetText("");
        Focus(Named(focused));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        // Edit1 was emptied before the key, so an empty text here means that the button was not
        // pressed.
        QCOMPARE(Str(Form2->Edit1->Text()), pressed ? QStringLiteral("2.000") : QString());
    }

    void aFocusedButtonIsDrawnAsTheDefault() {
        auto* button = static_cast<QPushButton*>(Form2->BotResolver->Handle());
        // The default mark follows the focus: it comes when the button gains it and goes when an
        // edit box takes it.
        Focus(Form2->BotResolver);
        QVERIFY(button->isDefault());
        Focus(Form2->Ent_a);
        QVERIFY(!button->isDefault());
    }

    void aClickFocusesAndPresses() {
        Coefficients("1", "-3", "2");
        Form2->Edit1->SetText("");
        // Focus starts elsewhere, so finding it on the button afterwards is the work of the click.
        Focus(Form2->Ent_a);
        QTest::mouseClick(Form2->BotResolver->Handle(), Qt::LeftButton);
        QCOMPARE(FocusedName(), QStringLiteral("BotResolver"));
        QCOMPARE(Str(Form2->Edit1->Text()), QStringLiteral("2.000"));
    }

    void tabSelectsTheWholeTextAClickDoesNot() {
        Coefficients("123", "456", "789");
        Focus(Form2->Ent_a);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(Str(Form2->Ent_b->SelText()), QStringLiteral("456"));
        // Back to Ent_a first, so that Ent_c gains the focus from the click and not from a Tab,
        // which would select its text.
        Focus(Form2->Ent_a);
        QTest::mouseClick(Form2->Ent_c->Handle(), Qt::LeftButton);
        QVERIFY(Form2->Ent_c->Focused());
        QCOMPARE(Str(Form2->Ent_c->SelText()), QString());
    }

    // Every row of the shared examples table, typed key by key: the roots,
    // or the one report with the results left as they were.
    void solvesTheSharedExamples_data() {
        QTest::addColumn<testing_support::Example>("example");
        std::vector<testing_support::Example> examples;
        try {
            // Loading can throw, for instance on a file it cannot use; the exception is caught
            // here because it must not leave a test slot, and its text becomes the failure
            // message.
            examples = testing_support::LoadExamples(RESOLVENTE_EXAMPLES_FILE);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        for (const auto& example : examples) QTest::newRow(example.Describe().c_str()) << example;
    }
    void solvesTheSharedExamples() {
        QFETCH(testing_support::Example, example);
        const QByteArray savedLocale = qgetenv("LC_ALL");
        // Rows with a comma switch the locale; the others run under the one the test was started
        // with. The settings are read again afterwards because changing the environment alone does
        // not update them.
        if (example.separator == ',') qputenv("LC_ALL", "es_AR.UTF-8");
        runtime::ReadRegionalSettings();
        const char separator = runtime::Regional().decimalSeparator;
        // The key clicks below insert at the cursor, so text left by an earlier row would mix with
        // the new.
        Coefficients("", "", "");
        QTest::keyClicks(Form2->Ent_a->Handle(), Str(example.a));
        QTest::keyClicks(Form2->Ent_b->Handle(), Str(example.b));
        QTest::keyClicks(Form2->Ent_c->Handle(), Str(example.c));
        // Marker texts, so that a result field left alone can be told from one that was cleared.
        Form2->Edit1->SetText("before 1");
        Form2->Edit2->SetText("before 2");
        reports_.clear();
        QTest::mouseClick(Form2->BotResolver->Handle(), Qt::LeftButton);
        // Restored before the first comparison: a failed QCOMPARE returns at once and would leave
        // the next tests with this row's separator.
        qputenv("LC_ALL", savedLocale);
        runtime::ReadRegionalSettings();

        QCOMPARE(separator, example.separator);  // the row's locale is installed
        QCOMPARE(Str(Form2->Ent_a->Text()), Str(example.a));
        // In a fault row x2 holds the expected report text instead of a root.
        if (example.IsFault()) {
            QCOMPARE(reports_.size(), size_t(1));
            QCOMPARE(Str(reports_[0]), Str(example.x2));
            QCOMPARE(Str(Form2->Edit1->Text()), QStringLiteral("before 1"));
            QCOMPARE(Str(Form2->Edit2->Text()), QStringLiteral("before 2"));
        } else {
            QCOMPARE(reports_.size(), size_t(0));
            QCOMPARE(Str(Form2->Edit1->Text()), Str(example.x1));
            QCOMPARE(Str(Form2->Edit2->Text()), Str(example.x2));
        }
    }

    void commaSeparatorFromTheRegionalSettings() {
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", "es_AR.UTF-8");
        runtime::ReadRegionalSettings();
        const char separator = runtime::Regional().decimalSeparator;
        // 2x^2 - 4,5 = 0 gives x^2 = 2,25 and so the roots 1,5 and -1,5. The comma is needed both
        // to read c and to write the results.
        Coefficients("2", "0", "-4,5");
        Form2->BotResolver->Click();
        // As in the examples test, the locale goes back before any check can end the test.
        qputenv("LC_ALL", saved);
        runtime::ReadRegionalSettings();
        QCOMPARE(separator, ',');  // the es_AR.UTF-8 locale is installed
        QCOMPARE(Str(Form2->Edit1->Text()), QStringLiteral("1,500"));
        QCOMPARE(Str(Form2->Edit2->Text()), QStringLiteral("-1,500"));
    }

    void faultsLeaveEveryFieldAsItWas_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a is no number") << "x"
                                        << "1"
                                        << "1"
                                        << "'x' is not a valid floating point value.";
        // The fields are read in the order a, b, c and reading stops at the first bad one, so the
        // empty c is not reported.
        QTest::newRow("only the first bad field") << "1"
                                                  << "zz"
                                                  << ""
                                                  << "'zz' is not a valid floating point value.";
        QTest::newRow("empty c") << "1"
                                 << "2"
                                 << ""
                                 << "'' is not a valid floating point value.";
        QTest::newRow("blanks kept") << "  "
                                     << "1"
                                     << "1"
                                     << "'  ' is not a valid floating point value.";
        // The text is refused as a whole; it is not read as 1 up to the comma.
        QTest::newRow("comma with a point separator")
            << "1,5"
            << "1"
            << "1"
            << "'1,5' is not a valid floating point value.";
        // The typed text must appear in the report unchanged, without its percent signs being
        // taken as format directives.
        QTest::newRow("format characters") << "%s%n"
                                           << "1"
                                           << "1"
                                           << "'%s%n' is not a valid floating point value.";
        QTest::newRow("non-ASCII text") << "ñ½"
                                        << "1"
                                        << "1"
                                        << "'ñ½' is not a valid floating point value.";
        // 1E39 is above the largest single-precision number, about 3.4E38. The fault comes while
        // reading a, so the x in b is never reported.
        QTest::newRow("overflow stops before b") << "1E39"
                                                 << "x"
                                                 << "x"
                                                 << "Floating point overflow.";
        // With a = 0 and b = -1 the root is 1, the numerator is 1 + 1 = 2, and 2 / 0 is a division
        // by zero.
        QTest::newRow("zero a, negative b") << "0"
                                            << "-1"
                                            << "1"
                                            << "Floating point division by zero.";
        // With b = 1 the numerator is -1 + 1 = 0, and 0 / 0 is an invalid operation, a different
        // fault from the row above.
        QTest::newRow("zero a, positive b") << "0"
                                            << "1"
                                            << "1"
                                            << "Invalid floating point operation.";
    }
    void faultsLeaveEveryFieldAsItWas() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, shown);
        Coefficients(a, b, c);
        Form2->Edit1->SetText("before 1");
        Form2->Edit2->SetText("before 2");
        reports_.clear();
        QTest::mouseClick(Form2->BotResolver->Handle(), Qt::LeftButton);
        // Exactly one report: the fault ends the handler, so neither a later field nor a second
        // root can add another.
        QCOMPARE(reports_.size(), size_t(1));
        QCOMPARE(Str(reports_[0]), shown);
        QCOMPARE(Str(Form2->Edit1->Text()), QStringLiteral("before 1"));
        QCOMPARE(Str(Form2->Edit2->Text()), QStringLiteral("before 2"));
        QCOMPARE(Str(Form2->Ent_a->Text()), a);
        QCOMPARE(Str(Form2->Ent_b->Text()), b);
        QCOMPARE(Str(Form2->Ent_c->Text()), c);
        // The window goes on working.
        Coefficients("1", "-3", "2");
        Form2->BotResolver->Click();
        // A good equation solved right after the fault shows that no error state was left behind.
        QCOMPARE(Str(Form2->Edit1->Text()), QStringLiteral("2.000"));
    }

    void aVeryLongTextIsReportedWhole() {
        // Long enough to show up any fixed buffer or length limit on the way from the field to the
        // report.
        const std::string longText(40000, 'q');
        Coefficients(QString::fromStdString(longText), "1", "1");
        reports_.clear();
        Form2->BotResolver->Click();
        QCOMPARE(reports_.size(), size_t(1));
        QCOMPARE(reports_[0], "'" + longText + "' is not a valid floating point value.");
    }

    void picturesAreDrawnTransparently_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Image3 (formula)") << "Image3";
        QTest::newRow("Image4 (parabola)") << "Image4";
    }
    void picturesAreDrawnTransparently() {
        QFETCH(QString, name);
        auto* image = name == "Image3" ? Form2->Image3 : Form2->Image4;
        // The cast gives null for any other kind of picture, and the pixel checks below need a
        // bitmap.
        auto* bitmap = dynamic_cast<vcl::TBitmap*>(image->Picture());
        QVERIFY(bitmap);
        QVERIFY(image->Transparent());
        QCOMPARE(bitmap->TransparentColor(), 0xFFFFFFu);
        Form2->Show();
        // Grabs the client area, the pictures' parent, so Left and Top can be used as offsets into
        // the shot.
        const QImage shot = Form2->ClientHandle()->grab().toImage();
        const QRgb face = qRgb(0xC0, 0xC0, 0xC0);
        int ink = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x) {
                // The control may be larger than its bitmap. Positions outside the bitmap count as
                // white and so must show the window's grey.
                const bool covered = x < bitmap->Width() && y < bitmap->Height();
                const std::uint32_t source = covered ? bitmap->Pixel(x, y) : 0xFFFFFF;
                // White is the transparent colour and lets the grey face through; any other colour
                // must arrive unchanged. The alpha byte is set on both sides so that only the
                // colours are compared.
                const QRgb want = source == 0xFFFFFF ? face : (0xFF000000u | source);
                const QRgb got = shot.pixel(image->Left() + x, image->Top() + y) | 0xFF000000u;
                if (source != 0xFFFFFF) ++ink;
                if (got != want)
                    QFAIL(qPrintable(QStringLiteral("%1 pixel (%2,%3): got %4, want %5")
                                         .arg(name)
                                         .arg(x)
                                         .arg(y)
                                         .arg(got, 8, 16)
                                         .arg(want, 8, 16)));
            }
        // A blank bitmap would pass every comparison above as plain grey, so a fair number of
        // coloured pixels is required too.
        QVERIFY(ink > 100);
    }
};

RESOLVENTE_GUI_TEST_MAIN(SolverWindowTest)
#include "solver_window_test.moc"
