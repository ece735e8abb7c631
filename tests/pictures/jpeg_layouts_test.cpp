// The JPEG picture with every component layout a file can carry (the table
// of jpeg_layout_cases.h): the four it can draw come out in the right
// colours, any other layout and pictures over the decode limit raise the
// decoder's fault on the first paint and draw nothing (under the asan
// preset: no read past the decoded samples).

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <vector>

#include "gui_test_main.h"
#include "jpeg_layout_cases.h"
#include "runtime/faults.h"
#include "vcl/vcl.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the bytes, so the test row stays valid after the temporary vector that layout.Data()
// returns is gone.
QByteArray AsQt(const Bytes& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

// A view without a copy: the byte array has to outlive every use of the span, which a local of the
// test function does.
std::span<const unsigned char> AsSpan(const QByteArray& data) {
    return {reinterpret_cast<const unsigned char*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

// The largest difference in any one colour byte, not the sum: 0x5A5A5A against 0x5A605C gives 6.
// Bits above the low 24 are ignored.
int Distance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                       static_cast<int>((b >> shift) & 0xFF)));
    }
    return most;
}

}  // namespace

class JpegLayoutsTest : public QObject {
    Q_OBJECT

  private slots:
    void drawableLayoutsGiveTheirColours_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<uint>("rgb");
        QTest::addColumn<bool>("grayscale");
        for (const auto& layout : testing_support::DrawableLayouts()) {
            QTest::newRow(layout.name)
                << AsQt(layout.Data()) << uint{layout.rgb} << layout.grayscale;
        }
    }
    void drawableLayoutsGiveTheirColours() {
        QFETCH(QByteArray, data);
        QFETCH(uint, rgb);
        QFETCH(bool, grayscale);
        vcl::TJPEGImage jpeg;
        jpeg.LoadFromMemory(AsSpan(data));
        QImage canvas(30, 20, QImage::Format_RGB32);
        // No layout in the table shows green, so a pixel that is still green was not painted.
        canvas.fill(Qt::green);
        {
            // The inner scope ends the painter before the canvas is read below.
            QPainter painter(&canvas);
            jpeg.Draw(painter, 0, 0);
        }
        QVERIFY(jpeg.Decoded());
        QCOMPARE(jpeg.Width(), 24);
        QCOMPARE(jpeg.Height(), 16);
        QCOMPARE(jpeg.Grayscale(), grayscale);
        const std::uint32_t decoded = jpeg.Pixel(12, 8);
        // JPEG is lossy, so each channel may be off by up to 6.
        QVERIFY2(Distance(decoded, rgb) <= 6,
                 qPrintable(
                     QStringLiteral("decoded %1, wanted %2").arg(decoded, 6, 16).arg(rgb, 6, 16)));
        // Drawn at 0, 0, canvas and picture coordinates coincide. The mask drops the canvas's
        // alpha byte, and the match must be exact.
        QCOMPARE(canvas.pixel(12, 8) & 0xFFFFFFu, decoded);
        // Outside the 24 x 16 picture but inside the 30 x 20 canvas: drawing must not spill over.
        QCOMPARE(canvas.pixel(27, 18) & 0xFFFFFFu, 0x00FF00u);
    }

    void otherLayoutsAndHugePicturesFailOnce_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("code");
        for (const auto& picture : testing_support::RefusedPictures()) {
            QTest::newRow(picture.name) << AsQt(picture.data) << picture.code;
        }
    }
    void otherLayoutsAndHugePicturesFailOnce() {
        QFETCH(QByteArray, data);
        QFETCH(int, code);
        vcl::TJPEGImage jpeg;
        jpeg.LoadFromMemory(AsSpan(data));
        QImage canvas(30, 20, QImage::Format_RGB32);
        canvas.fill(Qt::green);
        QPainter painter(&canvas);
        QString message;
        QString className;
        try {
            // If nothing is thrown, both strings stay empty and the class name comparison fails.
            jpeg.Draw(painter, 0, 0);
        } catch (const runtime::Exception& e) {
            message = QString::fromStdString(e.Message());
            className = QString::fromUtf8(e.ClassName().data(), qsizetype(e.ClassName().size()));
        }
        QCOMPARE(className, QStringLiteral("EJPEG"));
        QCOMPARE(message, QStringLiteral("JPEG error #%1").arg(code));
        QVERIFY(jpeg.Failed());
        // Outside the try block, so an exception here would leave the test function instead of
        // being compared.
        jpeg.Draw(painter, 0, 0);  // no second fault
        painter.end();
        // This point lies within every refused picture's declared area, so green means neither
        // call painted it.
        QCOMPARE(canvas.pixel(5, 5) & 0xFFFFFFu, 0x00FF00u);
    }
};

RESOLVENTE_GUI_TEST_MAIN(JpegLayoutsTest)
#include "jpeg_layouts_test.moc"
