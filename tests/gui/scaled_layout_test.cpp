// A layout stored at 96 pixels per inch shown on a 144 pixels-per-inch
// screen (QT_FONT_DPI=144, set by the test's environment).

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "Unit2.h"
#include "app/startup.h"
#include "gui_test_main.h"
#include "vcl/scaling.h"

// The tests read one set of windows and change nothing in them, so they do not depend on each
// other's order.
class ScaledLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // The windows are created but not shown; the sizes checked below are already settled by then.
    void initTestCase() { app::CreateWindows(); }

    void fontFollowsTheScreenResolution() {
        QCOMPARE(Form2->PixelsPerInch, 144);
        QCOMPARE(Form2->Font().Height, -17);  // -11 * 144 / 96, rounded away from zero
    }

    void controlsFollowTheNewTextHeight_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("stored");
        // The rectangles are left, top, width and height for a text height of 13. At a text height
        // of 26, for example, this one would become 80, 176, 482, 434.
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(40, 88, 241, 217);
        QTest::newRow("Ent_a") << "Ent_a" << QRect(41, 37, 80, 21);
        QTest::newRow("BotResolver") << "BotResolver" << QRect(136, 32, 89, 89);
        QTest::newRow("Image4") << "Image4" << QRect(288, 96, 153, 161);
    }
    void controlsFollowTheNewTextHeight() {
        QFETCH(QString, name);
        QFETCH(QRect, stored);
        const int height = Form2->TextHeight;
        // At a height of 13 the factor would be 1 and the comparison below would pass without any
        // scaling, so a larger height is required first.
        QVERIFY2(height > 13, qPrintable(QString::number(height)));
        // Stays null when no component has the name or the one that has it is no visual control;
        // the check after the loop catches both.
        vcl::TControl* control = nullptr;
        for (int i = 0; i < Form2->ComponentCount(); ++i)
            if (QString::fromStdString(Form2->Components(i)->Name) == name)
                control = dynamic_cast<vcl::TControl*>(Form2->Components(i));
        QVERIFY(control);
        // Width and height are scaled by themselves, not taken from scaled right and bottom edges,
        // which could round differently.
        const QRect want(
            vcl::MulDiv(stored.left(), height, 13), vcl::MulDiv(stored.top(), height, 13),
            vcl::MulDiv(stored.width(), height, 13), vcl::MulDiv(stored.height(), height, 13));
        QCOMPARE(QRect(control->Left(), control->Top(), control->Width(), control->Height()), want);
    }

    // Sized by their text in the new font, not scaled once more after that.
    void captionsFitTheirTextInTheNewFont_data() {
        QTest::addColumn<QString>("name");
        // Just the position is stored, since the size is worked out from the text.
        QTest::addColumn<QPoint>("stored");
        QTest::newRow("Label1") << "Label1" << QPoint(18, 42);
        QTest::newRow("Label4") << "Label4" << QPoint(16, 149);
        QTest::newRow("Label12") << "Label12" << QPoint(8, 16);
    }
    void captionsFitTheirTextInTheNewFont() {
        QFETCH(QString, name);
        QFETCH(QPoint, stored);
        vcl::TControl* control = nullptr;
        for (int i = 0; i < Form2->ComponentCount(); ++i)
            if (QString::fromStdString(Form2->Components(i)->Name) == name)
                control = dynamic_cast<vcl::TControl*>(Form2->Components(i));
        QVERIFY(control && control->Handle());
        const auto* label = qobject_cast<const QLabel*>(control->Handle());
        QVERIFY(label);
        // Measured with the font the label really uses, so the wanted size holds for whatever font
        // the system supplies.
        const QFontMetrics metrics(label->font());
        const int height = Form2->TextHeight;
        // The two halves follow different rules: the position is scaled by the text height over
        // 13, while the size is the text's advance and the font's line height, unscaled.
        QCOMPARE(QRect(control->Left(), control->Top(), control->Width(), control->Height()),
                 QRect(vcl::MulDiv(stored.x(), height, 13), vcl::MulDiv(stored.y(), height, 13),
                       metrics.horizontalAdvance(label->text()), metrics.height()));
    }

    void outerSizeIsNotScaled() {
        // The window keeps its stored outer rectangle even though the controls inside have grown.
        QCOMPARE(QRect(Form2->Left(), Form2->Top(), Form2->Width(), Form2->Height()),
                 QRect(158, 108, 492, 380));
    }
};

RESOLVENTE_GUI_TEST_MAIN(ScaledLayoutTest)
#include "scaled_layout_test.moc"
