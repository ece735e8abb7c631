// The layer's pictures and the program icon: the 24-bit bitmap, the JPEG
// picture decoded on its first paint, and the icon file reader (against
// Qt's own ICO reader as the independent reference).

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <span>
#include <vector>

#include "assets/assets.h"
#include "bmp_builder.h"
#include "gui_test_main.h"
#include "ico_builder.h"
#include "pictures/detail/icon_file.h"
#include "runtime/faults.h"
#include "vcl/vcl.h"

namespace {

// A 3 x 2 picture with a distinct colour in every pixel except that the
// bottom-left one is white and so is the top-right one.
std::uint32_t Sample(int x, int y) {
    static const std::uint32_t colours[2][3] = {{0x112233, 0x445566, 0xFFFFFF},
                                                {0xFFFFFF, 0x000000, 0xFF0000}};
    return colours[y][x];
}

}  // namespace

// Qt Test runs the private slots in order. A slot whose name ends in _data fills a table, and the
// slot of the same name without the suffix then runs once for each row, picking its values up with
// QFETCH under the column names given there.
class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void bitmapReadsRowsInEitherOrder_data() {
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<int>("width");
        QTest::newRow("bottom-up, padded rows") << false << 3;
        // Bitmap rows are padded to four bytes: three pixels take 9 bytes and fill up to 12, while
        // the four pixels of the last row of this table take exactly 12 and need no padding.
        QTest::newRow("top-down, padded rows") << true << 3;
        QTest::newRow("bottom-up, unpadded rows") << false << 4;
    }

    void bitmapReadsRowsInEitherOrder() {
        QFETCH(bool, topDown);
        QFETCH(int, width);
        const auto colour = [](int x, int y) {
            // No two pixels share a colour, and red, green and blue differ within the first row,
            // so a flipped row order, a wrong stride or swapped channels all show. Pixel (0,0) is
            // 0x010203 and pixel (3,1) is 0x04080C + 0x400000 = 0x44080C.
            return std::uint32_t(0x010203 * (x + 1) + 0x400000 * y);
        };
        const auto file = BuildBmp({.width = width, .height = 2, .topDown = topDown}, colour);
        vcl::TBitmap bitmap;
        bitmap.LoadFromMemory(file);
        QCOMPARE(bitmap.Width(), width);
        QCOMPARE(bitmap.Height(), 2);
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
        // Each damaged row below changes one thing about this picture, so its refusal can be
        // traced to that change.
        const auto good = BuildBmp({}, Sample);
        QTest::newRow("empty") << QByteArray();
        // Filled up to 80 bytes, more than the 54 that the two headers take, so the data is not
        // simply too short to hold them.
        QTest::newRow("not a bitmap") << QByteArray("GIF89a").leftJustified(80, '\0');
        QTest::newRow("8 bits per pixel") << bytes(BuildBmp({.bitCount = 8}, Sample));
        QTest::newRow("compressed") << bytes(BuildBmp({.compression = 1}, Sample));
        QTest::newRow("pixel data cut short") << bytes(good).left(int(good.size()) - 1);
        // 14 bytes of file header and 40 of info header: both are complete, but no pixel follows.
        QTest::newRow("headers only") << bytes(good).left(54);
    }

    void bitmapRejectsWhatItCannotRead() {
        QFETCH(QByteArray, file);
        vcl::TBitmap bitmap;
        // The span only points into the byte array, which therefore has to stay alive through the
        // load. For the "empty" row its length is 0.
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
        // The colour to leave out comes from the bottom-left pixel, Sample(0, 1), which is white.
        QCOMPARE(bitmap.TransparentColor(), 0xFFFFFFu);
        bitmap.Transparent = transparent;
        const QRgb ground = qRgb(0xC0, 0xC0, 0xC0);
        // Two pixels wider and higher than the 3 x 2 picture, so drawing it at (1, 1) leaves a
        // border of one pixel on every side.
        QImage canvas(5, 4, QImage::Format_RGB32);
        canvas.fill(ground);
        {
            // The painter lives in a block of its own so that painting has ended before the canvas
            // is read.
            QPainter painter(&canvas);
            bitmap.Draw(painter, 1, 1);
        }
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::uint32_t source = Sample(x, y);
                // Transparency goes by colour, not by position: the white pixel at the top right
                // (2, 0) has to let the ground through just like the one at the bottom left (0,
                // 1). The alpha byte is added because QImage::pixel reports RGB32 pixels as
                // opaque.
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

    void storedEmblemDecodesToGrayAndDraws() {
        vcl::TJPEGImage jpeg;
        jpeg.LoadFromMemory(assets::EmblemJpeg());
        // Loading must leave the data undecoded; the first Draw below is what triggers the
        // decoding.
        QVERIFY(!jpeg.Decoded());
        // Green is no shade of gray, so a pixel the emblem did not cover stands out. At offset (2,
        // 3) the 153 x 153 picture ends at column 154 and row 155, inside the canvas.
        QImage canvas(160, 160, QImage::Format_RGB32);
        canvas.fill(Qt::green);
        {
            QPainter painter(&canvas);
            jpeg.Draw(painter, 2, 3);
        }
        QVERIFY(jpeg.Decoded());
        QVERIFY(jpeg.Grayscale());
        QCOMPARE(jpeg.Width(), 153);
        QCOMPARE(jpeg.Height(), 153);
        // The first and last pixel of the picture, its centre and one point off the diagonal,
        // which would expose swapped coordinates or a shifted origin.
        for (const QPoint p : {QPoint(0, 0), QPoint(76, 76), QPoint(152, 152), QPoint(20, 100)}) {
            // The alpha byte is dropped because the value from Pixel is compared as plain 24-bit
            // colour.
            const QRgb drawn = canvas.pixel(p + QPoint(2, 3)) & 0xFFFFFF;
            const std::uint32_t decoded = jpeg.Pixel(p.x(), p.y());
            QVERIFY2(drawn == decoded, qPrintable(QStringLiteral("at %1,%2: drawn %3, decoded %4")
                                                      .arg(p.x())
                                                      .arg(p.y())
                                                      .arg(drawn, 6, 16)
                                                      .arg(decoded, 6, 16)));
            QCOMPARE(decoded & 0xFF, (decoded >> 16) & 0xFF);  // gray: red equals blue
        }
        // Just outside the picture's top-left corner, so it must still be green.
        QCOMPARE(canvas.pixel(1, 1) & 0xFFFFFF, 0x00FF00u);
    }

    void damagedDataFailsOnceThenDrawsNothing_data() {
        QTest::addColumn<QByteArray>("data");
        const auto emblem = assets::EmblemJpeg();
        const QByteArray whole(reinterpret_cast<const char*>(emblem.data()),
                               qsizetype(emblem.size()));
        QByteArray damagedHeader = whole;
        // A JPEG starts with FF D8, and its next marker is FF followed by a code. Zeroing byte 3
        // turns that code into 00, which is no marker. The QByteArray detaches on this write, so
        // the undamaged copy stays as it was for the row below.
        damagedHeader[3] = '\x00';
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("damaged marker") << damagedHeader;
        QTest::newRow("not a JPEG") << QByteArray("BM not a picture");
        QTest::newRow("empty") << QByteArray();
    }

    void damagedDataFailsOnceThenDrawsNothing() {
        QFETCH(QByteArray, data);
        vcl::TJPEGImage jpeg;
        // This call stands outside the try block: loading damaged data must not throw, and the
        // fault is expected only from Draw.
        jpeg.LoadFromMemory({reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<size_t>(data.size())});
        QImage canvas(160, 160, QImage::Format_RGB32);
        canvas.fill(Qt::green);
        QPainter painter(&canvas);
        // Stays empty when Draw throws nothing, and the pattern below then fails as well, so a
        // missing fault is caught by the same check.
        QString message;
        try {
            jpeg.Draw(painter, 0, 0);
        } catch (const runtime::Exception& e) {
            message = QString::fromStdString(e.Message());
        }
        QVERIFY2(QRegularExpression("^JPEG error #\\d+$").match(message).hasMatch(),
                 qPrintable(message));
        QVERIFY(jpeg.Failed());
        jpeg.Draw(painter, 0, 0);  // no second fault
        // Ends the painting before the canvas is read; the painter was kept open until here so
        // that both Draw calls use the same one.
        painter.end();
        // Still green: not even the readable first half of the truncated picture may reach the
        // canvas.
        QCOMPARE(canvas.pixel(5, 5) & 0xFFFFFF, 0x00FF00u);

        // New data is tried afresh.
        jpeg.LoadFromMemory(assets::EmblemJpeg());
        // Decoding can also be asked for directly, without a painter. That it succeeds shows that
        // loading cleared the earlier failure.
        jpeg.Decode();
        QVERIFY(jpeg.Decoded());
    }

    void storedIconMatchesQtsReaderPixelForPixel() {
        const auto data = assets::MainIcon();
        const QImage ours = vcl::ReadIconFile(data);
        QImage reference;
        // Naming the format makes Qt use its ICO reader instead of working out the type from the
        // data.
        QVERIFY(reference.loadFromData(data.data(), static_cast<int>(data.size()), "ICO"));
        reference = reference.convertToFormat(QImage::Format_ARGB32);
        // Checked before the loop, which reads 32 x 32 pixels from both images; a failed QCOMPARE
        // leaves the function.
        QCOMPARE(ours.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb a = ours.pixel(x, y), b = reference.pixel(x, y);
                // Fully transparent pixels may differ in their colour bits.
                if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
                QVERIFY2(a == b, qPrintable(QString("pixel %1,%2: %3 vs %4")
                                                .arg(x)
                                                .arg(y)
                                                .arg(a, 8, 16)
                                                .arg(b, 8, 16)));
            }
        // The loop passes over pixels that are transparent in both images, so two blank pictures
        // would agree. A clear corner and an opaque centre rule that out.
        QCOMPARE(qAlpha(ours.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(ours.pixel(16, 16)), 255);
    }

    void damagedIconsGiveANullImage() {
        const auto stored = assets::MainIcon();
        const std::vector<unsigned char> whole(stored.begin(), stored.end());
        // Applies one change to a fresh copy, so the cases do not build on each other, and reports
        // whether the reader answered with a null image.
        const auto damaged = [&](auto change) {
            std::vector<unsigned char> copy = whole;
            change(copy);
            return vcl::ReadIconFile(copy).isNull();
        };
        QVERIFY(vcl::ReadIconFile({}).isNull());
        QVERIFY(damaged([](auto& d) { d.resize(d.size() / 2); }));  // truncated
        // Bytes 2 and 3 of the file hold its type: 1 for icons, 2 for cursors.
        QVERIFY(damaged([](auto& d) { d[2] = 2; }));                // a cursor file
        // The directory header takes 6 bytes, and the image offset stands 12 bytes into the first
        // entry, so this is its lowest byte.
        QVERIFY(damaged([](auto& d) { d[6 + 12] = 0xFF; }));        // offset past the end
        // One 16-byte entry after the 6-byte directory header puts the image's info header at 22.
        // The bit count stands 14 bytes into it.
        QVERIFY(damaged([](auto& d) { d[22 + 14] = 16; }));         // 16 bits per pixel
        // The width is a little-endian field 4 bytes into the info header: the bytes 00 10 make
        // 0x1000 = 4096.
        QVERIFY(damaged([](auto& d) {
            d[22 + 4] = 0;
            d[22 + 5] = 0x10;
        }));  // 4096 wide
    }

    // A palette may hold fewer colours than the bits could index (biClrUsed);
    // the pixels follow the colours it counts.
    void paletteIconsUseTheColoursTheyCount_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<uint>("coloursUsed");
        QTest::addColumn<int>("entriesWritten");
        QTest::newRow("8 bits, 16 colours") << 8 << 16u << 16;
        // A count of 0 stands for the full palette, 2 to the power of the bit count: 256 entries
        // here, 16 for the 4-bit row below.
        QTest::newRow("8 bits, count 0 means 256") << 8 << 0u << 256;
        QTest::newRow("4 bits, 3 colours") << 4 << 3u << 3;
        QTest::newRow("4 bits, count 0 means 16") << 4 << 0u << 16;
    }

    void paletteIconsUseTheColoursTheyCount() {
        QFETCH(int, bits);
        QFETCH(uint, coloursUsed);
        QFETCH(int, entriesWritten);
        const auto entries = static_cast<unsigned>(entriesWritten);
        // Numbers the 16 pixels row by row and wraps at the palette's end. With 3 entries, pixel
        // (3, 0) gets index 3 % 3 = 0 and pixel (1, 1) gets 5 % 3 = 2, so no index points past the
        // palette.
        const auto index = [&](int x, int y) { return static_cast<unsigned>(x + 4 * y) % entries; };
        const auto file = BuildPaletteIcon({.bitCount = static_cast<std::uint16_t>(bits),
                                            .coloursUsed = coloursUsed,
                                            .paletteEntriesWritten = entries},
                                           index, PaletteColour);
        const QImage icon = vcl::ReadIconFile(file);
        QCOMPARE(icon.size(), QSize(4, 4));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);  // left out by the mask
        // Pixel (0, 0) was checked above as masked out, so the first row starts at 1.
        for (int y = 0; y < 4; ++y)
            for (int x = (y == 0 ? 1 : 0); x < 4; ++x)
                QVERIFY2(icon.pixel(x, y) == (0xFF000000u | PaletteColour(index(x, y))),
                         qPrintable(QStringLiteral("pixel (%1,%2): got %3, want %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(icon.pixel(x, y), 8, 16)
                                        .arg(PaletteColour(index(x, y)), 6, 16)));
    }

    void indexPastAShortPaletteIsBlack() {
        // One pixel asks for entry 200 of a palette that holds 16; all the others use entry 1.
        const auto index = [](int x, int y) { return x == 2 && y == 1 ? 200u : 1u; };
        const auto file = BuildPaletteIcon({.coloursUsed = 16, .paletteEntriesWritten = 16}, index,
                                           PaletteColour);
        const QImage icon = vcl::ReadIconFile(file);
        QCOMPARE(icon.size(), QSize(4, 4));
        // The bad index costs only its own pixel, which turns opaque black; the icon is still
        // read.
        QCOMPARE(icon.pixel(2, 1), 0xFF000000u);
        // A neighbour in the same row keeps its palette colour, 0x203040 + 0x0B1D07 = 0x2B4D47.
        QCOMPARE(icon.pixel(1, 1), 0xFF000000u | PaletteColour(1));
    }

    void malformedPalettesGiveANullImage_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<uint>("coloursUsed");
        QTest::addColumn<int>("entriesWritten");
        QTest::newRow("count runs past the data") << 8 << 256u << 16;
        // Four bits can index 16 entries, so 17 are refused even though all of them are present in
        // the file.
        QTest::newRow("count beyond what the bits index") << 4 << 17u << 17;
        // In 32-bit arithmetic a 40-byte header plus four bytes per entry would wrap round to 36
        // and seem to fit.
        QTest::newRow("count near 2^32") << 8 << 0xFFFFFFFFu << 16;
    }

    void malformedPalettesGiveANullImage() {
        QFETCH(int, bits);
        QFETCH(uint, coloursUsed);
        QFETCH(int, entriesWritten);
        const auto file = BuildPaletteIcon(
            {.bitCount = static_cast<std::uint16_t>(bits),
             .coloursUsed = coloursUsed,
             .paletteEntriesWritten = static_cast<std::size_t>(entriesWritten)},
            [](int, int) { return 0u; }, PaletteColour);
        QVERIFY(vcl::ReadIconFile(file).isNull());
    }

  private:
    // A distinct colour for every palette entry.
    static std::uint32_t PaletteColour(std::size_t entry) {
        // The low byte grows by 7 with each entry. As 7 is odd, it takes 256 different values
        // before repeating, so entries 0 to 255 all differ; the mask cuts off what grows past 24
        // bits.
        return static_cast<std::uint32_t>(0x203040 + entry * 0x0B1D07) & 0xFFFFFFu;
    }
};

// The class with Q_OBJECT is defined in a source file, so the output of moc has to be included
// after it; without that its meta-object code would be missing.
RESOLVENTE_GUI_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
