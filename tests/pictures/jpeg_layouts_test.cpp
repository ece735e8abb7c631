// The JPEG picture with every component layout a file can carry: the four it
// can draw come out in the right colours, any other layout and pictures over
// the decode limit raise the decoder's fault on the first paint and draw
// nothing (under the asan preset: no read past the decoded samples).

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>
#include <vector>
// jerror.h needs size_t and FILE declared first.
#include <jerror.h>

#include "assets/assets.h"
#include "gui_test_main.h"
#include "runtime/faults.h"
#include "test_jpeg_encoder.h"
#include "vcl/vcl.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A 24 x 16 picture of one colour, `sample` repeated per pixel.
Bytes Uniform(const std::vector<unsigned char>& sample, testing_support::JpegOptions options = {}) {
    const int width = 24;
    const int height = 16;
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), sample.begin(), sample.end());
    return testing_support::EncodeJpeg(width, height, static_cast<int>(sample.size()), pixels,
                                       options);
}

// The stored emblem (baseline gray) claiming another size.
Bytes EmblemSized(unsigned width, unsigned height) {
    const auto stored = assets::EmblemJpeg();
    Bytes data(stored.begin(), stored.end());
    for (std::size_t i = 0; i + 8 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] == 0xC0) {
            data[i + 5] = static_cast<unsigned char>(height >> 8);
            data[i + 6] = static_cast<unsigned char>(height & 0xFF);
            data[i + 7] = static_cast<unsigned char>(width >> 8);
            data[i + 8] = static_cast<unsigned char>(width & 0xFF);
            return data;
        }
    }
    qFatal("the emblem has no baseline frame header");
}

QByteArray AsQt(const Bytes& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

std::span<const unsigned char> AsSpan(const QByteArray& data) {
    return {reinterpret_cast<const unsigned char*>(data.constData()),
            static_cast<std::size_t>(data.size())};
}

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
        QTest::newRow("gray") << AsQt(Uniform({90})) << 0x5A5A5Au << true;
        QTest::newRow("RGB") << AsQt(Uniform({200, 40, 100})) << 0xC82864u << false;
        QTest::newRow("RGB, progressive")
            << AsQt(Uniform({200, 40, 100}, {.progressive = true})) << 0xC82864u << false;
        QTest::newRow("RGB, restart markers")
            << AsQt(Uniform({200, 40, 100}, {.restartRows = 1})) << 0xC82864u << false;
        // Four components are stored inverted, as Adobe's files do: the
        // samples are (255 - C, 255 - M, 255 - Y, 255 - K).
        QTest::newRow("CMYK") << AsQt(Uniform({255, 0, 255, 255})) << 0xFF00FFu << false;
        QTest::newRow("YCCK") << AsQt(Uniform({255, 0, 255, 255}, {.ycck = true})) << 0xFF00FFu
                              << false;
        QTest::newRow("CMYK, half black")
            << AsQt(Uniform({255, 255, 255, 128})) << 0x808080u << false;
    }
    void drawableLayoutsGiveTheirColours() {
        QFETCH(QByteArray, data);
        QFETCH(uint, rgb);
        QFETCH(bool, grayscale);
        vcl::TJPEGImage jpeg;
        jpeg.LoadFromMemory(AsSpan(data));
        QImage canvas(30, 20, QImage::Format_RGB32);
        canvas.fill(Qt::green);
        {
            QPainter painter(&canvas);
            jpeg.Draw(painter, 0, 0);
        }
        QVERIFY(jpeg.Decoded());
        QCOMPARE(jpeg.Width(), 24);
        QCOMPARE(jpeg.Height(), 16);
        QCOMPARE(jpeg.Grayscale(), grayscale);
        const std::uint32_t decoded = jpeg.Pixel(12, 8);
        QVERIFY2(Distance(decoded, rgb) <= 6,
                 qPrintable(
                     QStringLiteral("decoded %1, wanted %2").arg(decoded, 6, 16).arg(rgb, 6, 16)));
        QCOMPARE(canvas.pixel(12, 8) & 0xFFFFFFu, decoded);
        QCOMPARE(canvas.pixel(27, 18) & 0xFFFFFFu, 0x00FF00u);
    }

    void otherLayoutsAndHugePicturesFailOnce_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("code");
        QTest::newRow("two components") << AsQt(Uniform({10, 200})) << int{JERR_CONVERSION_NOTIMPL};
        QTest::newRow("five components")
            << AsQt(Uniform({10, 200, 30, 40, 50})) << int{JERR_CONVERSION_NOTIMPL};
        QTest::newRow("two components, progressive")
            << AsQt(Uniform({10, 200}, {.progressive = true})) << int{JERR_CONVERSION_NOTIMPL};
        // A gigabyte once decoded into 32-bit pixels: refused from the header.
        QTest::newRow("16384 x 16383 gray")
            << AsQt(EmblemSized(16384, 16383)) << int{JERR_IMAGE_TOO_BIG};
        // Its samples alone fit the limit, not with the 32-bit copy.
        QTest::newRow("8192 x 6600 gray")
            << AsQt(EmblemSized(8192, 6600)) << int{JERR_IMAGE_TOO_BIG};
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
            jpeg.Draw(painter, 0, 0);
        } catch (const runtime::Exception& e) {
            message = QString::fromStdString(e.Message());
            className = QString::fromUtf8(e.ClassName().data(), qsizetype(e.ClassName().size()));
        }
        QCOMPARE(className, QStringLiteral("EJPEG"));
        QCOMPARE(message, QStringLiteral("JPEG error #%1").arg(code));
        QVERIFY(jpeg.Failed());
        jpeg.Draw(painter, 0, 0);  // no second fault
        painter.end();
        QCOMPARE(canvas.pixel(5, 5) & 0xFFFFFFu, 0x00FF00u);
    }
};

RESOLVENTE_GUI_TEST_MAIN(JpegLayoutsTest)
#include "jpeg_layouts_test.moc"
