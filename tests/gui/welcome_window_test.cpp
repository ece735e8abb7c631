// The welcome window: its controls, one background, its pictures, the way
// to the solver window, the keyboard, a damaged emblem and the end of the run.

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <memory>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "assets/assets.h"
#include "form_inspection.h"
#include "gui_test_main.h"
#include "program_windows.h"
#include "runtime/faults.h"
#include "vcl/detail/qt_bridge.h"

namespace {

using form_inspection::CheckControl;
using form_inspection::CheckWhatAUserSees;
using form_inspection::ShownTexts;
using form_inspection::Str;

// Only loads the bytes; decoding comes later, through Decode() or the first paint. That is why a
// damaged picture can be built here and handed to an image control without an exception. The
// caller owns the result until SetPicture takes it.
std::unique_ptr<vcl::TJPEGImage> Jpeg(const QByteArray& data) {
    auto jpeg = std::make_unique<vcl::TJPEGImage>();
    jpeg->LoadFromMemory({reinterpret_cast<const unsigned char*>(data.constData()),
                          static_cast<size_t>(data.size())});
    return jpeg;
}

// QByteArray copies the bytes, so a test can cut or overwrite them and the program's own emblem
// stays whole.
QByteArray Emblem() {
    const auto data = assets::EmblemJpeg();
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

// The mask drops the alpha byte, and the number is padded to six digits: 0xFF00FF00 becomes
// "00ff00".
QString Hex(QRgb rgb) { return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QChar('0')); }

// Processes events while it waits and gives false when Qt's default timeout passes.
bool WaitActive(vcl::TForm* form) { return QTest::qWaitForWindowActive(form->Handle()); }

}  // namespace

// The slots run in the order of their declaration on one set of windows, so tests that resize a
// window or swap a picture put it back. The test that closes the welcome window has to stay last,
// because the application counts as terminated after it.
class WelcomeWindowTest : public QObject {
    Q_OBJECT

    std::vector<std::string> reports_;

  private slots:
    // The fixture keeps adding to reports_ after this call; the damaged emblem test clears it and
    // counts what arrives.
    void initTestCase() { QVERIFY(gui_fixture::OpenProgramWindows(reports_)); }

    void fieldsAreDeclaredInCreationOrder() {
        QStringList names;
        for (int i = 0; i < Form1->ComponentCount(); ++i) names << Str(Form1->Components(i)->Name);
        QCOMPARE(names, (QStringList{"Label1", "Label2", "Label3", "Label4", "Image1", "Image2",
                                     "Label5", "Button1"}));
        // Ties the fields to the components: Image1 has to be the fifth one created (index 4) and
        // Button1 the eighth (index 7), not merely objects with the right names.
        QCOMPARE(static_cast<vcl::TComponent*>(Form1->Image1), Form1->Components(4));
        QCOMPARE(static_cast<vcl::TComponent*>(Form1->Button1), Form1->Components(7));
    }

    void whatAUserSeesOfTheLayout() {
        CheckWhatAUserSees(Form1);
        // The macros inside the helper return only from the helper, so a failure there has to end
        // the test here.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ShownTexts(Form1),
                 (QStringList{"Universidad Nacional del Quelvara", "Ministerio de Eduacación de la",
                              "Provincia de Orvalia", "Tescorvin", "Belvarisco",
                              "Resolución de ecuaciones de 2º grado"}));
        // The captions drawn larger than the two names below them, those larger
        // than the button's text; only the names bold.
        const auto pixels = [](vcl::TControl* c) {
            // The size of the font really used, in pixels, so that fonts given in different units
            // can be compared.
            return QFontInfo(c->Handle()->font()).pixelSize();
        };
        // With the next line this gives the order Label1, Label3, Button1, from largest to
        // smallest, without fixing sizes that depend on the installed fonts.
        QVERIFY(pixels(Form1->Label1) > pixels(Form1->Label3));
        QVERIFY(pixels(Form1->Label3) > pixels(Form1->Button1));
        QVERIFY(QFontInfo(Form1->Label3->Handle()->font()).bold());
        QVERIFY(!QFontInfo(Form1->Label1->Handle()->font()).bold());
    }

    // One row of the layout, all of it, to show the rows reach the controls.
    void theButtonFollowsItsLayoutRow() {
        // The whole row is compared, so this test has to change together with the button's place,
        // text, font, cursor or tab order in the layout.
        CheckControl(Form1, {.name = "Button1",
                             .cls = "TButton",
                             .bounds = QRect(248, 416, 297, 49),
                             .text = "Resolución de ecuaciones de 2º grado",
                             .ownFont = true,
                             .bold = true,
                             .cursor = vcl::crHandPoint,
                             .tabOrder = 0});
    }

    // The hand the layout gives the button, and nowhere else.
    void onlyTheButtonShowsAHand() {
        for (vcl::TControl* control : form_inspection::Controls(Form1)) {
            // The comparison works both ways: the button must show the hand and each other control
            // must not.
            const bool hand = control->Handle()->cursor().shape() == Qt::PointingHandCursor;
            QVERIFY2(hand == (control == Form1->Button1), control->Name.c_str());
        }
        // A Qt widget without a cursor of its own shows its parent's, so a hand set on the client
        // area would spread to the controls.
        QCOMPARE(Form1->ClientHandle()->cursor().shape(), Qt::ArrowCursor);
    }

    void theButtonIsTheOnlyFocusableControlAndHasTheFocus() {
        // ActiveControl() is the form's own record and Focused() the state of the control; both
        // have to name the button.
        QCOMPARE(Form1->ActiveControl(), static_cast<vcl::TWinControl*>(Form1->Button1));
        QVERIFY(Form1->Button1->Focused());
        for (int i = 0; i < Form1->ComponentCount(); ++i) {
            auto* control = dynamic_cast<vcl::TControl*>(Form1->Components(i));
            // Any policy other than NoFocus counts as focusable, so a control that takes the focus
            // only by mouse would fail too.
            const bool focusable = control->Handle()->focusPolicy() != Qt::NoFocus;
            QVERIFY2(focusable == (control == Form1->Button1), control->Name.c_str());
        }
    }

    void windowLabelsAndLogoStripShareOneWhiteBackground() {
        // The form has no colour of its own here, so the background can only be judged by the
        // pixels drawn.
        QCOMPARE(Form1->Color(), vcl::clNone);
        // grab() renders the client area with its controls into a picture, so the spots below are
        // client coordinates.
        const QImage shot = Form1->ClientHandle()->grab().toImage();
        struct Spot {
            const char* where;
            QPoint at;
        };
        const auto* label1 = Form1->Label1;
        // The last two spots lie inside Image2 but beyond its picture. The control starts at (408,
        // 208) and the logo is 283 by 76 pixels, so offset 286 is past its last column, 282, and
        // offset 78 past its last row, 75.
        const Spot spots[] = {
            {"window", QPoint(780, 5)},
            {"between labels", QPoint(16, 100)},
            {"inside Label1, past the text",
             QPoint(label1->Left() + label1->Width() - 1, label1->Top() + label1->Height() - 1)},
            {"inside Label4", QPoint(Form1->Label4->Left() + 1, Form1->Label4->Top() + 1)},
            {"Image2's strip at the right", QPoint(408 + 286, 208 + 40)},
            {"Image2's strip at the bottom", QPoint(408 + 100, 208 + 78)},
        };
        // The mask leaves out the alpha byte, so only the colour has to be white.
        for (const Spot& spot : spots)
            QVERIFY2((shot.pixel(spot.at) & 0xFFFFFF) == 0xFFFFFF,
                     qPrintable(QStringLiteral("%1 at (%2,%3): %4, expected ffffff")
                                    .arg(spot.where)
                                    .arg(spot.at.x())
                                    .arg(spot.at.y())
                                    .arg(Hex(shot.pixel(spot.at)))));
    }

    void picturesAreDrawnAtNaturalSizeFromTheTopLeft() {
        const QImage shot = Form1->ClientHandle()->grab().toImage();
        // The cast gives null if the control holds another kind of picture; both are verified
        // before use.
        auto* emblem = dynamic_cast<vcl::TJPEGImage*>(Form1->Image1->Picture());
        auto* logo = dynamic_cast<vcl::TBitmap*>(Form1->Image2->Picture());
        QVERIFY(emblem && logo);
        QVERIFY(emblem->Decoded());  // by the first paint
        QVERIFY(emblem->Grayscale());
        QCOMPARE(QSize(emblem->Width(), emblem->Height()), QSize(153, 153));
        QCOMPARE(QSize(logo->Width(), logo->Height()), QSize(283, 76));
        QVERIFY(!Form1->Image2->Transparent());
        // The emblem's control starts at (544, 16), so picture point (76, 76) is expected at (620,
        // 92) in the window. (0, 0) and (152, 152) are opposite corners of the 153 by 153 picture,
        // so stretching or centring it would move them.
        for (const QPoint p : {QPoint(0, 0), QPoint(76, 76), QPoint(152, 152), QPoint(30, 120)}) {
            const QRgb drawn = shot.pixel(QPoint(544, 16) + p) & 0xFFFFFF;
            QVERIFY2(drawn == emblem->Pixel(p.x(), p.y()),
                     qPrintable(QStringLiteral("emblem (%1,%2): drawn %3, picture %4")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(Hex(drawn))
                                    .arg(Hex(emblem->Pixel(p.x(), p.y())))));
        }
        // (0, 75) and (282, 0) are the bottom left and top right corners of the 283 by 76 logo,
        // which fix its size in both directions.
        for (const QPoint p : {QPoint(0, 75), QPoint(60, 40), QPoint(200, 40), QPoint(282, 0)}) {
            const QRgb drawn = shot.pixel(QPoint(408, 208) + p) & 0xFFFFFF;
            QVERIFY2(drawn == logo->Pixel(p.x(), p.y()),
                     qPrintable(QStringLiteral("logo (%1,%2): drawn %3, picture %4")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(Hex(drawn))
                                    .arg(Hex(logo->Pixel(p.x(), p.y())))));
        }
    }

    void buttonShowsTheSolverWindowAndOnlyRaisesItLater() {
        // Hidden first, so that the first click has to show the window and not just raise it.
        Form2->Hide();
        Form1->Button1->Click();
        QVERIFY(WaitActive(Form2));
        QVERIFY(Form1->Visible());
        TForm2* first = Form2;
        // Puts the welcome window in front while the solver window stays visible; the second click
        // then has to raise what is already there.
        Form1->Show();
        QVERIFY(WaitActive(Form1));
        Form1->Button1->Click();
        QVERIFY(WaitActive(Form2));
        QCOMPARE(Form2, first);
        // Still the three windows, so the click made no second solver window.
        QCOMPARE(vcl::Application->ComponentCount(), 3);
        QCOMPARE(vcl::Application->ZOrder().front(), static_cast<vcl::TForm*>(Form2));
    }

    // Key and modifiers travel as plain int, a type the test data can hold without registration,
    // and are cast back when the key is sent. Enter on the keypad is a key code of its own in Qt,
    // so it gets its own row.
    void keysOnTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        // With Shift or Ctrl held, Enter must not press the button.
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }
    void keysOnTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, pressed);
        // The solver window starts hidden in each row, so its visibility afterwards tells whether
        // the key pressed the button.
        Form2->Hide();
        Form1->Show();
        QVERIFY(WaitActive(Form1));
        QTRY_VERIFY(Form1->Button1->Focused());
        QTest::keyClick(Form1->Button1->Handle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // keyClick delivers press and release before it returns, so no waiting is needed, and a
        // row that expects nothing does not have to sit out a timeout.
        QCOMPARE(Form2->Visible(), pressed);
        QVERIFY(Form1->Visible());
        QVERIFY(!vcl::Application->Terminated());
    }

    void shrinkingTheWindowBringsScrollBars() {
        Form1->Show();
        auto* scroller = Form1->Handle()->findChild<QScrollArea*>();
        QVERIFY(scroller);
        // The starting state: at full size there is no scroll bar to see.
        QTRY_VERIFY(!scroller->verticalScrollBar()->isVisible());
        // The button reaches to x 248 + 297 = 545 and y 416 + 49 = 465, beyond a window of 400 by
        // 300 both ways, so both scroll bars are needed.
        Form1->SetBounds(2, 26, 400, 300);
        QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        // Scrolled to the end, the button can be reached.
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        // The button's place is measured against the viewport after scrolling, and a part of it
        // inside the visible rectangle is enough.
        const QRect visible(QPoint(0, 0), scroller->viewport()->size());
        const QRect button(Form1->Button1->Handle()->mapTo(scroller->viewport(), QPoint(0, 0)),
                           Form1->Button1->Handle()->size());
        QVERIFY(visible.intersects(button));
        // Gives the window its full size again for the tests that follow, and waits until the
        // layout has caught up.
        Form1->SetBounds(2, 26, 798, 521);
        QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
    }

    void damagedEmblemIsReportedOnceAndTheWindowGoesOn_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray whole = Emblem();
        // Writing to this copy leaves the first array unchanged, so the other two rows still start
        // from the whole emblem.
        QByteArray scrambled = whole;
        // Overwrites bytes 20 to 399, or up to the end of a shorter file, with falling values:
        // 0xEB at 20, 0x00 at 255, then 0xFF again at 256. The first 20 bytes stay, so the data
        // still begins like a JPEG.
        for (qsizetype i = 20; i < 400 && i < scrambled.size(); ++i) scrambled[i] = char(0xFF - i);
        QTest::newRow("truncated") << whole.left(whole.size() / 3);
        QTest::newRow("scrambled tables") << scrambled;
        // Leaves out the first two bytes, the marker that each JPEG file starts with.
        QTest::newRow("no start marker") << whole.mid(2);
    }
    void damagedEmblemIsReportedOnceAndTheWindowGoesOn() {
        QFETCH(QByteArray, data);
        // The expected report comes from decoding the same bytes directly, so no error number is
        // written into the test. If nothing is thrown the text stays empty and the pattern below
        // fails.
        QString expected;
        try {
            Jpeg(data)->Decode();
        } catch (const runtime::Exception& e) {
            expected = Str(e.Message()) + ".";
        }
        // The number is left open because each kind of damage may give a different one; the
        // anchors allow nothing before or after the message.
        QVERIFY2(QRegularExpression("^JPEG error #\\d+\\.$").match(expected).hasMatch(),
                 qPrintable(expected));

        Form2->Hide();
        Form1->Show();
        QVERIFY(WaitActive(Form1));
        // Whatever was reported earlier must not count towards the single report expected below.
        reports_.clear();
        Form1->Image1->SetPicture(Jpeg(data));
        // repaint() paints at once, and painting is what decodes the picture. The report may come
        // only through the event loop, hence the retry.
        Form1->Image1->Handle()->repaint();
        QTRY_COMPARE(reports_.size(), size_t(1));
        QCOMPARE(Str(reports_[0]), expected);

        // Painting again reports nothing more; the window still works.
        Form1->ClientHandle()->grab();
        Form1->Image1->Handle()->repaint();
        // Lets a second report that is still queued arrive before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(reports_.size(), size_t(1));
        QVERIFY(Form1->Visible());
        QVERIFY(!vcl::Application->Terminated());
        Form1->Button1->Click();
        QVERIFY(WaitActive(Form2));

        // Puts the whole emblem back for the next row and the next test. Grabbing the window
        // paints it, which decodes it, and the count must still be 1.
        Form1->Image1->SetPicture(Jpeg(Emblem()));
        Form1->ClientHandle()->grab();
        QVERIFY(dynamic_cast<vcl::TJPEGImage*>(Form1->Image1->Picture())->Decoded());
        QCOMPARE(reports_.size(), size_t(1));
    }

    // Last: it ends the run.
    void closingTheWelcomeWindowEndsTheRun() {
        // All three windows are open, so it is the closing of the welcome window alone that ends
        // the run, not the closing of the last one.
        Form1->Show();
        Form2->Show();
        Form3->Show();
        QVERIFY(!vcl::Application->Terminated());
        // What the window manager sends for the close box or Alt+F4.
        QCloseEvent close;
        QCoreApplication::sendEvent(Form1->Handle()->windowHandle(), &close);
        QVERIFY(vcl::Application->Terminated());
        // The end of the run does not destroy the windows; the application still owns all three.
        QCOMPARE(vcl::Application->ComponentCount(), 3);
    }
};

RESOLVENTE_GUI_TEST_MAIN(WelcomeWindowTest)
#include "welcome_window_test.moc"
