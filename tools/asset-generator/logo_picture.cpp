// Two slanted solid shapes side by side, red and blue, on white.

#include <QPolygon>

#include "canvas.h"
#include "pictures.h"

namespace generator {

QImage DrawLogo() {
    QImage image = WhiteCanvas(283, 76);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0x00, 0x00));
    painter.drawPolygon(QPolygon({{44, 6}, {138, 6}, {104, 70}, {10, 70}}));
    painter.setBrush(QColor(0x00, 0x00, 0xFF));
    painter.drawPolygon(QPolygon({{178, 6}, {272, 6}, {238, 70}, {144, 70}}));
    painter.end();
    SnapToPalette(image, {0xFFFF0000, 0xFF0000FF, 0xFFFFFFFF});
    return image;
}

}  // namespace generator
