// The program icon: a small coordinate cross with a red parabola on a white
// card; outside the card the icon is transparent. This is the pixel-exact
// 16-colour drawing of the design in icon_design.h, for the windows; the
// desktop's icons come from the same design (theme_icon.cpp).

#include <QPolygonF>

#include "canvas.h"
#include "pictures.h"

namespace generator {

QImage DrawIcon() {
    constexpr int kSize = 32;
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Card: white with a gray edge, one pixel in from the icon's border.
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 29, 29);

    // Parabola, vertex at row 26, crossing the x axis 6 columns either side
    // of the y axis; drawn before the axes so they stay whole.
    constexpr double kAxisX = 15.5;
    QPolygonF curve;
    for (double x = 3.5; x <= 27.5; x += 0.25) {
        const double dx = x - kAxisX;
        curve << QPointF(x, 26.0 - 0.153 * dx * dx);
    }
    painter.setPen(QPen(QColor(0xFF, 0x00, 0x00), 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(curve);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(3, 20, 23, 2);  // x axis, rows 20..21
    painter.drawRect(15, 7, 2, 22);  // y axis, columns 15..16
    // Arrowheads, widening by one pixel each side per step back from the tip.
    for (int step = 0; step <= 3; ++step) {
        painter.drawRect(29 - step, 20 - step, 1, 2 + 2 * step);
        painter.drawRect(15 - step, 3 + step, 2 + 2 * step, 1);
    }
    painter.end();
    return image;
}

}  // namespace generator
