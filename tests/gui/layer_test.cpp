// The platform layer's parts that need no window of the program: bitmaps,
// fonts, colours, scaling, start-up inputs and ownership.

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <climits>
#include <vector>

#include "bmp_builder.h"
#include "gui_test_main.h"
#include "vcl/application.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/label.h"
#include "vcl/scaling.h"
#include "vcl/vcl.h"

namespace {

// A 3 x 2 picture with a distinct colour in every pixel except that the
// bottom-left one is white and so is the top-right one.
std::uint32_t Sample(int x, int y) {
    // Indexed by row, then column, with row 0 at the top; only x 0 to 2 and y 0 to 1 are valid.
    // White is at (0,1), the bottom-left pixel that sets the transparent colour, and again at
    // (2,0), to show that matching pixels elsewhere are left out too.
    static const std::uint32_t colours[2][3] = {{0x112233, 0x445566, 0xFFFFFF},
                                                {0xFFFFFF, 0x000000, 0xFF0000}};
    return colours[y][x];
}

// Writes its id to the log when destroyed, which makes the order of destruction visible. The log
// is held by reference and must outlive each recorder.
class Recorder : public vcl::TComponent {
  public:
    Recorder(vcl::TComponent* owner, std::vector<int>& log, int id)
        : vcl::TComponent(owner), log_(log), id_(id) {}
    ~Recorder() override { log_.push_back(id_); }

  private:
    std::vector<int>& log_;
    int id_;
};

}  // namespace

// Holds no state between tests: each slot builds what it needs, so any of them can be run alone.
class LayerTest : public QObject {
    Q_OBJECT

  private slots:
    // BMP rows are padded to a multiple of four bytes. At three bytes a pixel, a width of 3 gives
    // 9 bytes padded to 12, while a width of 4 fills 12 exactly.
    void bitmapReadsRowsInEitherOrder_data() {
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<int>("width");
        QTest::newRow("bottom-up, padded rows") << false << 3;
        QTest::newRow("top-down, padded rows") << true << 3;
        QTest::newRow("bottom-up, unpadded rows") << false << 4;
    }
    void bitmapReadsRowsInEitherOrder() {
        QFETCH(bool, topDown);
        QFETCH(int, width);
        const auto colour = [](int x, int y) {
            // Each pixel gets its own value, and the three channels differ, so exchanged rows,
            // columns or channels all show. For example (0,0) is 0x010203 and (2,1) is 0x430609.
            return std::uint32_t(0x010203 * (x + 1) + 0x400000 * y);
        };
        const auto file = BuildBmp({.width = width, .height = 2, .topDown = topDown}, colour);
        vcl::TBitmap bitmap;
        bitmap.LoadFromMemory(file);
        QCOMPARE(bitmap.Width(), width);
        QCOMPARE(bitmap.Height(), 2);
        // Row 0 is the top of the picture whichever way the file stores its rows, so one
        // expectation serves both orders.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < width; ++x)
                QVERIFY2(bitmap.Pixel(x, y) == colour(x, y),
                         qPrintable(QStringLiteral("pixel (%1,%2): got %3, want %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(bitmap.Pixel(x, y), 6, 16)
                                        .arg(colour(x, y), 6, 16)));
    }

    void bitmapRejectsWhatItCannotRead_data() {
        QTest::addColumn<QByteArray>("file");
        auto bytes = [](const std::vector<unsigned char>& v) {
            return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
        };
        // The rows below either build a file with one header value changed or cut bytes from this
        // good one.
        const auto good = BuildBmp({}, Sample);
        QTest::newRow("empty") << QByteArray();
        // Filled up to 80 bytes, more than the 54 of the two headers, so the file cannot be
        // refused for its length alone.
        QTest::newRow("not a bitmap") << QByteArray("GIF89a").leftJustified(80, '\0');
        QTest::newRow("8 bits per pixel") << bytes(BuildBmp({.bitCount = 8}, Sample));
        QTest::newRow("compressed") << bytes(BuildBmp({.compression = 1}, Sample));
        QTest::newRow("pixel data cut short") << bytes(good).left(int(good.size()) - 1);
        // 54 bytes are the 14-byte file header and the 40-byte info header, with no pixel data
        // behind them.
        QTest::newRow("headers only") << bytes(good).left(54);
    }
    void bitmapRejectsWhatItCannotRead() {
        QFETCH(QByteArray, file);
        vcl::TBitmap bitmap;
        const std::span<const unsigned char> data(
            reinterpret_cast<const unsigned char*>(file.data()), size_t(file.size()));
        QVERIFY_THROWS_EXCEPTION(vcl::EInvalidGraphic, bitmap.LoadFromMemory(data));
    }

    void transparentBitmapLeavesOutItsBottomLeftColour_data() {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("transparent") << true;
        QTest::newRow("opaque") << false;
    }
    void transparentBitmapLeavesOutItsBottomLeftColour() {
        QFETCH(bool, transparent);
        vcl::TBitmap bitmap;
        bitmap.LoadFromMemory(BuildBmp({}, Sample));
        // The colour comes from the bottom-left pixel and can be read before Transparent is set;
        // that flag only decides whether Draw leaves the colour out.
        QCOMPARE(bitmap.TransparentColor(), 0xFFFFFFu);
        bitmap.Transparent = transparent;
        // A grey that Sample does not contain, so a pixel left undrawn cannot be mistaken for a
        // drawn one.
        const QRgb ground = qRgb(0xC0, 0xC0, 0xC0);
        QImage canvas(5, 4, QImage::Format_RGB32);
        canvas.fill(ground);
        {
            // The inner block ends the painter before the canvas is read.
            QPainter painter(&canvas);
            bitmap.Draw(painter, 1, 1);
        }
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::uint32_t source = Sample(x, y);
                // In the transparent case the white pixels (2,0) and (0,1) keep the ground.
                // Elsewhere the source colour is expected with alpha 0xFF, which is how an RGB32
                // image returns its pixels.
                const QRgb want =
                    transparent && source == 0xFFFFFF ? ground : (0xFF000000u | source);
                const QRgb got = canvas.pixel(x + 1, y + 1);
                QVERIFY2(got == want, qPrintable(QStringLiteral("pixel (%1,%2): got %3, want %4")
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(got, 8, 16)
                                                     .arg(want, 8, 16)));
            }
        QCOMPARE(canvas.pixel(0, 0), ground);
    }

    void negativeFontHeightIsTheCharacterHeight_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("height");
        QTest::newRow("MS Sans Serif -11") << "MS Sans Serif" << -11;
        QTest::newRow("MS Sans Serif -32") << "MS Sans Serif" << -32;
        QTest::newRow("Arial -21") << "Arial" << -21;
    }
    // A height of -11 must give an em of 11 pixels. Both face names are expected to end up as
    // Liberation Sans, so that font has to be installed where the test runs.
    void negativeFontHeightIsTheCharacterHeight() {
        QFETCH(QString, face);
        QFETCH(int, height);
        const QFont font =
            vcl::ToQFont(vcl::TFont{face.toStdString(), height, 0, vcl::clWindowText});
        QCOMPARE(font.pixelSize(), -height);
        // The face drawn is a real installed one.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }

    void positiveFontHeightIsTheWholeCell_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("20") << 20;
        QTest::newRow("13") << 13;
    }
    // Checks the fit from both sides: the chosen size stays within the height, and one pixel more
    // exceeds it.
    void positiveFontHeightIsTheWholeCell() {
        QFETCH(int, height);
        QFont font =
            vcl::ToQFont(vcl::TFont{"MS Sans Serif", height, vcl::fsBold, vcl::clWindowText});
        const int cell = QFontMetrics(font).height();
        QVERIFY2(cell <= height, qPrintable(QStringLiteral("cell %1 > %2").arg(cell).arg(height)));
        // The largest em that fits: one pixel more overflows the cell.
        font.setPixelSize(font.pixelSize() + 1);
        QVERIFY(QFontMetrics(font).height() > height);
        // The font was enlarged just above, so one is subtracted to get back the size that ToQFont
        // chose.
        QVERIFY(font.pixelSize() - 1 < height);
    }

    void coloursFollowTheClassicPalette_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<uint>("rgb");
        QTest::newRow("clBtnFace") << int(vcl::clBtnFace) << 0xC0C0C0u;
        QTest::newRow("clWindow") << int(vcl::clWindow) << 0xFFFFFFu;
        QTest::newRow("clInfoBk") << int(vcl::clInfoBk) << 0xFFFFE1u;
        QTest::newRow("clWindowText") << int(vcl::clWindowText) << 0x000000u;
        QTest::newRow("clNone brush") << int(vcl::clNone) << 0xFFFFFFu;
        // The constant has its red in the low byte and the result has it in the high byte, so
        // 0x0000FF turns into 0xFF0000.
        QTest::newRow("plain red (0x00BBGGRR)") << int(vcl::clRed) << 0xFF0000u;
    }
    void coloursFollowTheClassicPalette() {
        QFETCH(int, color);
        QFETCH(uint, rgb);
        QCOMPARE(vcl::ColorToRgb(color), rgb);
    }

    // Each row expects a * b / c. The first is -1320 / 96 = -13.75, which rounds to -14; 2.5 and
    // -2.5 go to 3 and -3, away from zero.
    void mulDivRoundsHalfAwayFromZero_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("want");
        QTest::newRow("-11 at 120 ppi") << -11 << 120 << 96 << -14;
        QTest::newRow("half up") << 5 << 1 << 2 << 3;
        QTest::newRow("half away from zero") << -5 << 1 << 2 << -3;
        QTest::newRow("below half") << 13 << 16 << 13 << 16;
        // The product 4294967294 does not fit in 32 bits, so it needs a wider type. Divided by 4
        // it is 1073741823.5, which rounds up.
        QTest::newRow("no overflow in the product") << INT_MAX << 2 << 4 << 1073741824;
    }
    void mulDivRoundsHalfAwayFromZero() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, want);
        QCOMPARE(vcl::MulDiv(a, b, c), want);
    }

    void fontHeightScalesOnlyOnAnotherResolution() {
        QCOMPARE(vcl::ScaleFontHeight(-11, 96, 96), -11);
        // -11 * 144 / 96 is -16.5, rounded away from zero to -17. Equal resolutions, as in the
        // line above, leave the height as it is.
        QCOMPARE(vcl::ScaleFontHeight(-11, 144, 96), -17);
        QCOMPARE(vcl::ScaleFontHeight(20, 120, 96), 25);
    }

    void startupShowState_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("state");
        QTest::newRow("none") << QStringList{} << int(vcl::TWindowState::wsNormal);
        QTest::newRow("-iconic") << QStringList{"-iconic"} << int(vcl::TWindowState::wsMinimized);
        QTest::newRow("--maximized")
            << QStringList{"--maximized"} << int(vcl::TWindowState::wsMaximized);
        QTest::newRow("last one wins")
            << QStringList{"--maximized", "-iconic"} << int(vcl::TWindowState::wsMinimized);
        // The dashes count: "iconic" is known with one and "maximized" with two, so these two
        // spellings change nothing.
        QTest::newRow("unknown ignored")
            << QStringList{"--iconic", "-maximized"} << int(vcl::TWindowState::wsNormal);
    }
    void startupShowState() {
        QFETCH(QStringList, arguments);
        QFETCH(int, state);
        std::vector<QByteArray> storage{"program"};
        for (const QString& a : arguments) storage.push_back(a.toUtf8());
        std::vector<const char*> argv;
        // The pointers refer to bytes owned by storage, which has to stay alive and unchanged
        // until the call below is done. Its first entry takes the place of the program name.
        for (const QByteArray& a : storage) argv.push_back(a.constData());
        QCOMPARE(int(vcl::StartupShowState(argv)), state);
    }

    void handCursorOverAControl() {
        vcl::TButton button(nullptr);
        button.SetCursor(vcl::crHandPoint);
        QCOMPARE(button.Handle()->cursor().shape(), Qt::PointingHandCursor);
        button.SetCursor(vcl::crDefault);
        QCOMPARE(button.Handle()->cursor().shape(), Qt::ArrowCursor);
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
        label.SetText(text.toStdString());
        // Taken from the widget's own font, so the expected size matches what the label really
        // draws with.
        const QFontMetrics metrics(label.Handle()->font());
        // Setting the text replaces the 451 by 37 size given above, while the left and top of 16
        // and 24 stay.
        QCOMPARE(QRect(label.Left(), label.Top(), label.Width(), label.Height()),
                 QRect(16, 24, metrics.horizontalAdvance(text), metrics.height()));
        // Opaque in its parent's colour, text never taken as markup.
        QVERIFY(label.Handle()->autoFillBackground());
        // With plain text, characters such as "<b>" appear as typed.
        QCOMPARE(static_cast<QLabel*>(label.Handle())->textFormat(), Qt::PlainText);
    }

    // The early delete logs 2 first. When the block ends, the owner destroys what is left from the
    // newest to the oldest, adding 3 and then 1.
    void ownerDestroysLastAcquiredFirst() {
        std::vector<int> log;
        {
            vcl::TComponent owner(nullptr);
            new Recorder(&owner, log, 1);
            auto* second = new Recorder(&owner, log, 2);
            new Recorder(&owner, log, 3);
            QCOMPARE(owner.ComponentCount(), 3);
            // The component must take itself off the owner's list, or the owner would delete it a
            // second time.
            delete second;  // leaves its owner's list
            QCOMPARE(owner.ComponentCount(), 2);
        }
        QCOMPARE(log, (std::vector<int>{2, 3, 1}));
    }
};

RESOLVENTE_GUI_TEST_MAIN(LayerTest)
#include "layer_test.moc"
