// The controls on their own: fonts and colours, text controls sizing
// themselves, the bitmap button and ownership.

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <vector>

#include "gui_test_main.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/vcl.h"

namespace {

// Exercises single vcl controls, each built with a null owner, by driving them through the vcl
// interface and reading the result from that interface or from the Qt widget behind Handle(). The
// font and colour tests call the conversion functions directly. A slot ending in _data fills a
// table, and Qt Test runs the slot of the same name once per row. Recorder appends its number to a
// shared log as it is destroyed, so the ownership test can read the order of destruction
// afterwards.
class Recorder : public vcl::TComponent {
  public:
    Recorder(vcl::TComponent* owner, std::vector<int>& log, int id)
        : vcl::TComponent(owner), log_(log), id_(id) {}
    ~Recorder() override { log_.push_back(id_); }

  private:
    // Held by reference, so the vector must outlive each Recorder: the ownership test declares it
    // outside the block that holds the owner.
    std::vector<int>& log_;
    int id_;
};

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT

  private slots:
    void negativeFontHeightIsTheCharacterHeight_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("height");
        QTest::newRow("MS Sans Serif -11") << "MS Sans Serif" << -11;
        QTest::newRow("MS Sans Serif -32") << "MS Sans Serif" << -32;
        QTest::newRow("Arial -21") << "Arial" << -21;
    }

    void negativeFontHeightIsTheCharacterHeight() {
        QFETCH(QString, face);
        QFETCH(int, height);
        const QFont font =
            vcl::ToQFont(vcl::TFont{face.toStdString(), height, 0, vcl::clWindowText});
        // A negative height is the em size itself: -11 must give a pixel size of 11, with nothing
        // taken off for the rest of the cell.
        QCOMPARE(font.pixelSize(), -height);
        // The face drawn is a real installed one.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }

    void positiveFontHeightIsTheWholeCell_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("20") << 20;
        QTest::newRow("13") << 13;
    }

    void positiveFontHeightIsTheWholeCell() {
        QFETCH(int, height);
        QFont font =
            vcl::ToQFont(vcl::TFont{"MS Sans Serif", height, vcl::fsBold, vcl::clWindowText});
        const int cell = QFontMetrics(font).height();
        // At most, not equal: whole pixel sizes need not produce a cell of exactly the requested
        // height.
        QVERIFY2(cell <= height, qPrintable(QStringLiteral("cell %1 > %2").arg(cell).arg(height)));
        // The largest em that fits: one pixel more overflows the cell.
        font.setPixelSize(font.pixelSize() + 1);
        QVERIFY(QFontMetrics(font).height() > height);
        // The size was raised by one above, so this takes it back to what ToQFont chose. It must
        // be below the height, or the height was used as the em.
        QVERIFY(font.pixelSize() - 1 < height);
    }

    void coloursFollowTheClassicPalette_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<uint>("rgb");
        // Qt Test matches columns by exact type, hence the casts to int and the u suffix on the
        // expected values.
        QTest::newRow("clBtnFace") << int(vcl::clBtnFace) << 0xC0C0C0u;
        QTest::newRow("clWindow") << int(vcl::clWindow) << 0xFFFFFFu;
        QTest::newRow("clInfoBk") << int(vcl::clInfoBk) << 0xFFFFE1u;
        QTest::newRow("clWindowText") << int(vcl::clWindowText) << 0x000000u;
        QTest::newRow("clNone brush") << int(vcl::clNone) << 0xFFFFFFu;
        // Red sits in the low byte of a vcl colour, so 0x0000FF there must come out as 0xFF0000.
        QTest::newRow("plain red (0x00BBGGRR)") << int(vcl::clRed) << 0xFF0000u;
    }

    void coloursFollowTheClassicPalette() {
        QFETCH(int, color);
        QFETCH(uint, rgb);
        QCOMPARE(vcl::ColorToRgb(color), rgb);
    }

    void labelSizesItselfToItsTextAndKeepsItsPlace_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "a";
        QTest::newRow("long") << "Universidad Nacional del Quelvara";
    }

    void labelSizesItselfToItsTextAndKeepsItsPlace() {
        QFETCH(QString, text);
        vcl::TLabel label(nullptr);
        label.SetBounds(16, 24, 451, 37);
        // Setting the text must replace the 451 x 37 given above and leave the position 16, 24
        // alone.
        label.SetText(text.toStdString());
        const QFontMetrics metrics(label.Handle()->font());
        QCOMPARE(QRect(label.Left(), label.Top(), label.Width(), label.Height()),
                 QRect(16, 24, metrics.horizontalAdvance(text), metrics.height()));
        // Opaque in its parent's colour, text never taken as markup.
        QVERIFY(label.Handle()->autoFillBackground());
        QCOMPARE(static_cast<QLabel*>(label.Handle())->textFormat(), Qt::PlainText);
    }

    void staticTextSizesItselfToItsTextAndEdge_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("frame");
        QTest::newRow("no edge") << int(vcl::sbsNone) << 0 << int(QFrame::NoFrame);
        // The 4 is the whole growth of each dimension, both opposite edges together, not 4 per
        // side.
        QTest::newRow("sunken") << int(vcl::sbsSunken) << 4 << int(QFrame::Panel | QFrame::Sunken);
    }

    void staticTextSizesItselfToItsTextAndEdge() {
        QFETCH(int, style);
        QFETCH(int, extra);
        QFETCH(int, frame);
        vcl::TStaticText text(nullptr);
        text.SetFont({"MS Sans Serif", 20, vcl::fsBold});
        text.SetBorderStyle(vcl::TStaticBorderStyle(style));
        text.SetText("Docentes del Curso");
        const QFont font = vcl::ToQFont(text.Font());
        QVERIFY2(QFontMetrics(font).height() <= 20, "a positive height is the whole cell");
        const QFontMetrics metrics(font);
        QCOMPARE(text.Width(), metrics.horizontalAdvance("Docentes del Curso") + extra);
        QCOMPARE(text.Height(), metrics.height() + extra);
        QCOMPARE(static_cast<QLabel*>(text.Handle())->frameStyle(), frame);
        // Kept out of the Tab order on both levels: the layer's own property and Qt's focus
        // policy.
        QVERIFY(!text.TabStop());
        QCOMPARE(text.Handle()->focusPolicy(), Qt::NoFocus);
    }

    void bitBtnIsACustomButtonDoingOnlyItsClick() {
        vcl::TBitBtn button(nullptr);
        QCOMPARE(button.Kind, vcl::bkCustom);
        QVERIFY(button.TabStop());
        int clicks = 0;
        button.OnClick = [&](vcl::TObject*) { ++clicks; };
        button.SetText("Cerrar");
        QTest::mouseClick(button.Handle(), Qt::LeftButton);
        // No event loop runs in between, so the handler must have been called during mouseClick
        // itself.
        QCOMPARE(clicks, 1);
        QCOMPARE(QString::fromStdString(button.Text()), QStringLiteral("Cerrar"));
    }

    void ownerDestroysLastAcquiredFirst() {
        std::vector<int> log;
        {
            vcl::TComponent owner(nullptr);
            // The pointer can be dropped because the owner deletes the component when the block
            // ends.
            new Recorder(&owner, log, 1);
            auto* second = new Recorder(&owner, log, 2);
            new Recorder(&owner, log, 3);
            QCOMPARE(owner.ComponentCount(), 3);
            delete second;  // leaves its owner's list
            QCOMPARE(owner.ComponentCount(), 2);
        }
        // The explicit delete logs 2; the owner then works back from the newest one left, 3 before
        // 1.
        QCOMPARE(log, (std::vector<int>{2, 3, 1}));
    }
};

RESOLVENTE_GUI_TEST_MAIN(ControlsTest)
#include "controls_test.moc"
