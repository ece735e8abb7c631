/*
 * Supplies the canvas, fonts, text drawing and pixel checks for the pictures. A missing font
 * family or a broken drawing rule ends the program with exit code 1 instead of returning an error.
 */
#include "canvas.h"

#include <QFontInfo>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace generator {

QImage WhiteCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QFont AliasedFont(const QString& family, int pixelSize, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    // Qt silently substitutes another face for a missing family; QFontInfo tells which one is
    // really used.
    if (QFontInfo(font).family() != family) {
        std::fprintf(stderr, "font family not installed: %s\n", family.toUtf8().constData());
        std::exit(1);
    }
    return font;
}

int DrawText(QPainter& painter, const QFont& font, int x, int baseline, const QString& text) {
    painter.setFont(font);
    painter.drawText(QPoint(x, baseline), text);
    return QFontMetrics(font).horizontalAdvance(text);
}

// The palette must not be empty, since its first colour is read unconditionally. Distance is the
// sum of squared channel differences, at most 3 * 255 * 255 = 195075, which fits an int. On a tie
// the earlier colour wins.
void SnapToPalette(QImage& image, std::initializer_list<QRgb> palette) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QRgb best = *palette.begin();
            int bestDistance = std::numeric_limits<int>::max();
            for (QRgb candidate : palette) {
                const int dr = qRed(pixel) - qRed(candidate);
                const int dg = qGreen(pixel) - qGreen(candidate);
                const int db = qBlue(pixel) - qBlue(candidate);
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = candidate;
                }
            }
            image.setPixel(x, y, best);
        }
    }
}

// Alpha is ignored. Each differing pixel widens the rectangle; without any, the result is a null
// QRect.
QRect InkBounds(const QImage& image, QRgb background) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "picture rule broken: %s\n", what);
        std::exit(1);
    }
}

}  // namespace generator
