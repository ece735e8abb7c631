// The program icon is read by the layer itself; Qt's own ICO reader is the
// independent reference for the stored icon.

#include "vcl/detail/icon_file.h"

#include <QImage>
#include <QTest>
#include <span>
#include <vector>

#include "assets/assets.h"

class IconFileTest : public QObject {
    Q_OBJECT

  private slots:
    void storedIconMatchesQtsReaderPixelForPixel() {
        const auto data = assets::MainIcon();
        const QImage ours = vcl::ReadIconFile(data);
        QImage reference;
        QVERIFY(reference.loadFromData(data.data(), static_cast<int>(data.size()), "ICO"));
        reference = reference.convertToFormat(QImage::Format_ARGB32);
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
        QCOMPARE(qAlpha(ours.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(ours.pixel(16, 16)), 255);
    }

    void damagedIconsGiveANullImage() {
        const auto stored = assets::MainIcon();
        const std::vector<unsigned char> whole(stored.begin(), stored.end());
        const auto damaged = [&](auto change) {
            std::vector<unsigned char> copy = whole;
            change(copy);
            return vcl::ReadIconFile(copy).isNull();
        };
        QVERIFY(vcl::ReadIconFile({}).isNull());
        QVERIFY(damaged([](auto& d) { d.resize(d.size() / 2); }));  // truncated
        QVERIFY(damaged([](auto& d) { d[2] = 2; }));                // a cursor file
        QVERIFY(damaged([](auto& d) { d[6 + 12] = 0xFF; }));        // offset past the end
        QVERIFY(damaged([](auto& d) { d[22 + 14] = 16; }));         // 16 bits per pixel
        QVERIFY(damaged([](auto& d) {
            d[22 + 4] = 0;
            d[22 + 5] = 0x10;
        }));  // 4096 wide
    }
};

QTEST_GUILESS_MAIN(IconFileTest)
#include "icon_file_test.moc"
