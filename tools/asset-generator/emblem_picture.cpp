// The university's round emblem: a double ring carrying the name, and an
// open book under a star in the middle. Gray levels, smoothed, since it is
// stored as a JPEG and drawn opaque.

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "canvas.h"
#include "pictures.h"

namespace generator {
namespace {

// An odd size puts the centre at 76.5, the middle of pixel 76, so the drawing has the same room on
// each side.
constexpr int kSize = 153;
constexpr double kCentre = kSize / 2.0;

// Sets the text clockwise along a circle, centred on the given angle
// (degrees, 0 = top).
void DrawTextOnCircle(QPainter& painter, const QFont& font, const QString& text, double radius,
                      double centreAngle) {
    const QFontMetricsF metrics(font);
    const double total = metrics.horizontalAdvance(text);
    // An arc of length s spans s / radius radians. Starting half the text's span before the centre
    // angle centres the text; at radius 56 a letter 11 wide takes about 11.25 degrees.
    double angle = centreAngle - total / radius * 180.0 / std::numbers::pi / 2.0;
    painter.setFont(font);
    for (QChar c : text) {
        const double advance = metrics.horizontalAdvance(c);
        // Each letter is turned by the angle of its own middle, so it stands square to the circle
        // there.
        const double middle = angle + advance / 2.0 / radius * 180.0 / std::numbers::pi;
        painter.save();
        painter.translate(kCentre, kCentre);
        painter.rotate(middle);
        // In the rotated system the circle's top lies at y = -radius; half the advance to the left
        // centres the letter on it.
        painter.drawText(QPointF(-advance / 2.0, -radius), QString(c));
        painter.restore();
        angle += advance / radius * 180.0 / std::numbers::pi;
    }
}

// The same, counter-clockwise along the lower half so it reads upright.
void DrawTextOnLowerCircle(QPainter& painter, const QFont& font, const QString& text,
                           double radius) {
    const QFontMetricsF metrics(font);
    const double total = metrics.horizontalAdvance(text);
    // Below the centre a clockwise turn moves a letter to the left, so the text starts at a
    // positive angle and the angle shrinks from letter to letter.
    double angle = total / radius * 180.0 / std::numbers::pi / 2.0;
    painter.setFont(font);
    for (QChar c : text) {
        const double advance = metrics.horizontalAdvance(c);
        const double middle = angle - advance / 2.0 / radius * 180.0 / std::numbers::pi;
        painter.save();
        painter.translate(kCentre, kCentre);
        painter.rotate(middle);
        // Letters stand upright here, with their tops towards the centre. Lowering the baseline by
        // the cap height puts those tops on the radius, so the text fills the same band outside it
        // as the upper text.
        painter.drawText(QPointF(-advance / 2.0, radius + metrics.capHeight()), QString(c));
        painter.restore();
        angle -= advance / radius * 180.0 / std::numbers::pi;
    }
}

// Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The first
// points straight up, as y grows downwards.
QPolygonF Star(QPointF centre, double outer, double inner) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = i * std::numbers::pi / 5.0;
        star << QPointF(centre.x() + r * std::sin(a), centre.y() - r * std::cos(a));
    }
    return star;
}

void DrawBook(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    // Two pages, their top edges curving up from the spine.
    for (int side : {-1, 1}) {
        // The factor side, -1 or 1, mirrors the same outline to the left or the right of the
        // spine.
        QPainterPath page;
        page.moveTo(kCentre, 82);
        page.cubicTo(kCentre + side * 10, 76, kCentre + side * 22, 76, kCentre + side * 32, 80);
        page.lineTo(kCentre + side * 32, 104);
        page.cubicTo(kCentre + side * 22, 100, kCentre + side * 10, 100, kCentre, 106);
        page.closeSubpath();
        painter.drawPath(page);
        // Lines of text on the page.
        painter.setPen(QPen(Qt::black, 1.0));
        for (int line = 0; line < 4; ++line) {
            // The lines lie at 86, 90.5, 95 and 99.5, and each rises by one pixel towards the
            // outer edge.
            const double y = 86 + line * 4.5;
            painter.drawLine(QPointF(kCentre + side * 6, y), QPointF(kCentre + side * 27, y - 1));
        }
        // Brings back the outline pen for the second page, which would otherwise get the thin pen
        // of the text lines.
        painter.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // Drawn last, so that the white filling of the second page cannot cover the spine.
    painter.drawLine(QPointF(kCentre, 82), QPointF(kCentre, 106));
}

}  // namespace

QImage DrawEmblem() {
    QImage image = WhiteCanvas(kSize, kSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 3.0));
    // With a pen 3 wide the ring reaches 73.5 + 1.5 = 75, inside the 76.5 from the centre to the
    // edge.
    painter.drawEllipse(QPointF(kCentre, kCentre), 73.5, 73.5);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawEllipse(QPointF(kCentre, kCentre), 69.0, 69.0);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawEllipse(QPointF(kCentre, kCentre), 52.0, 52.0);

    QFont ringFont(QStringLiteral("Liberation Serif"));
    ringFont.setPixelSize(11);
    ringFont.setBold(true);
    painter.setPen(Qt::black);
    DrawTextOnCircle(painter, ringFont, QStringLiteral("UNIVERSIDAD NACIONAL"), 56.0, 0.0);
    DrawTextOnLowerCircle(painter, ringFont, QStringLiteral("DEL QUELVARA"), 56.0);

    // Stars between the two halves of the name.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // At 61 to the side, the small stars sit about midway between the circles of radius 52 and 69.
    painter.drawPolygon(Star(QPointF(kCentre - 61, kCentre + 8), 4.0, 1.6));
    painter.drawPolygon(Star(QPointF(kCentre + 61, kCentre + 8), 4.0, 1.6));

    // Middle: a star with rays over an open book.
    painter.drawPolygon(Star(QPointF(kCentre, 56), 13.0, 5.2));
    painter.setPen(QPen(Qt::black, 1.2));
    for (int i = 0; i < 8; ++i) {
        // The half step puts the eight rays at 22.5, 67.5 degrees and so on. They run from 16 to
        // 21 pixels from the centre, clear of the star's points at 13.
        const double a = (i + 0.5) * std::numbers::pi / 4.0;
        painter.drawLine(QPointF(kCentre + 16 * std::sin(a), 56 - 16 * std::cos(a)),
                         QPointF(kCentre + 21 * std::sin(a), 56 - 21 * std::cos(a)));
    }
    DrawBook(painter);

    QFont yearFont(QStringLiteral("Liberation Serif"));
    yearFont.setPixelSize(9);
    yearFont.setBold(true);
    painter.setFont(yearFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(kCentre - 30, 108, 60, 12), Qt::AlignCenter, QStringLiteral("1962"));
    // The painting has to end before the image is converted.
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace generator
