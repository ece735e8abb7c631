// The program icon: a small coordinate cross with a red parabola on a white
// card; outside the card the icon is transparent.

#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace generator {

QImage DrawIcon() {
    constexpr int kSize = 32;
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 29, 29);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(3, 19, 24, 2);  // x axis
    painter.drawRect(14, 6, 2, 24);  // y axis
    painter.drawPolygon(QPolygon({{27, 16}, {30, 19}, {30, 20}, {27, 23}}));
    painter.drawPolygon(QPolygon({{11, 7}, {14, 3}, {15, 3}, {18, 7}}));
    painter.end();

    // Parabola two pixels wide, vertex under the x axis.
    for (int x = 3; x <= 27; ++x) {
        const double dx = x - 14.5;
        const int y = static_cast<int>(std::lround(27.0 - 0.23 * dx * dx));
        for (int t = 0; t < 2; ++t) {
            if (y + t >= 3 && y + t <= 29) image.setPixel(x, y + t, 0xFFFF0000);
        }
    }
    for (int y = 4; y <= 27; ++y) {
        const double dx = std::sqrt((27.0 - y) / 0.23);
        for (int t = 0; t < 2; ++t) {
            const int left = static_cast<int>(std::lround(14.5 - dx)) + t;
            const int right = static_cast<int>(std::lround(14.5 + dx)) - t;
            if (left >= 2) image.setPixel(left, y, 0xFFFF0000);
            if (right <= 28) image.setPixel(right, y, 0xFFFF0000);
        }
    }
    return image;
}

}  // namespace generator
