// The desktop's icons: the program icon's design drawn smoothly at any size,
// and as SVG for the scalable slot of the icon theme.

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "icon_design.h"
#include "pictures.h"

namespace generator {
namespace {

namespace design = icon_design;

// Straight edges land on whole pixels, never thinner than one pixel, so the
// small sizes stay crisp; curves and arrowheads are antialiased.
QRectF Snapped(const QRectF& rect, double scale) {
    // Each edge is rounded by itself and the size follows from the edges. At 16 pixels the scale
    // is 0.5, so the x axis runs from column 1.5, rounded to 2, up to 13, and from row 10 to 11:
    // one pixel thick.
    const double left = std::round(rect.left() * scale);
    const double top = std::round(rect.top() * scale);
    const double right = std::max(left + 1, std::round(rect.right() * scale));
    const double bottom = std::max(top + 1, std::round(rect.bottom() * scale));
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Holds just the three corners; drawPolygon closes the outline itself.
QPolygonF Scaled(const std::array<QPointF, 3>& points, double scale) {
    QPolygonF polygon;
    for (const QPointF& point : points) polygon << point * scale;
    return polygon;
}

// %g writes up to six significant digits and drops trailing zeros, so 30.0 becomes "30".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Eight characters hold "#", six hex digits and the terminator. Alpha is dropped: 0xFFFF0000
// becomes "#ff0000".
std::string Colour(QRgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(qRed(rgb)),
                  static_cast<unsigned>(qGreen(rgb)), static_cast<unsigned>(qBlue(rgb)));
    return text;
}

// Coordinates stay in design units; the viewBox written by ThemeIconSvg does the scaling.
std::string SvgRect(const QRectF& rect, QRgb fill) {
    return "  <rect x=\"" + Number(rect.x()) + "\" y=\"" + Number(rect.y()) + "\" width=\"" +
           Number(rect.width()) + "\" height=\"" + Number(rect.height()) + "\" fill=\"" +
           Colour(fill) + "\"/>\n";
}

// Coordinate pairs after the first one following "M" are implicit lines, and "Z" closes the shape.
// The x arrow becomes "M 26 16.5 30.5 21 26 25.5 Z".
std::string SvgTriangle(const std::array<QPointF, 3>& points, QRgb fill) {
    std::string d = "M";
    for (const QPointF& point : points) d += " " + Number(point.x()) + " " + Number(point.y());
    return "  <path d=\"" + d + " Z\" fill=\"" + Colour(fill) + "\"/>\n";
}

}  // namespace

// Paints from back to front, each shape covering the ones before it. kUnits is a double, so the
// division keeps fractions: size 48 gives a scale of 1.5.
QImage DrawThemeIcon(int size) {
    const double scale = size / design::kUnits;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    const QRectF card = Snapped(design::kCard, scale);
    // The edge is a whole number of pixels, like the snapped card, so the inner rectangle stays on
    // the pixel grid. Size 16 gives 1, size 48 gives 2 and size 256 gives 8.
    const double edge = std::max(1.0, std::round(design::kCardEdge * scale));
    painter.fillRect(card, QColor(design::kEdgeColour));
    painter.fillRect(card.adjusted(edge, edge, -edge, -edge), QColor(design::kCardColour));

    // The curve first, so the axes stay whole where they cross it.
    QPainterPath curve(design::kCurveStart * scale);
    curve.quadTo(design::kCurveControl * scale, design::kCurveEnd * scale);
    // The lower limit keeps the red line visible at small sizes: at 16 pixels the scaled width
    // would be 1, so 1.25 is used.
    painter.setPen(QPen(QColor(design::kCurveColour), std::max(1.25, design::kCurveWidth * scale),
                        Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(curve);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::kAxisColour));
    const QRectF xAxis = Snapped(design::kXAxis, scale);
    const QRectF yAxis = Snapped(design::kYAxis, scale);
    painter.fillRect(xAxis, QColor(design::kAxisColour));
    painter.fillRect(yAxis, QColor(design::kAxisColour));
    // Arrowheads centred on the axes as they were snapped.
    const QPointF xShift(0, xAxis.center().y() - design::kXAxis.center().y() * scale);
    // Snapping can move an axis off its scaled centre, and the arrowhead must follow it sideways.
    // At 16 pixels the y axis covers 8 to 9 with its centre at 8.5, while the design's centre
    // scales to 8, so the arrowhead moves right by 0.5.
    const QPointF yShift(yAxis.center().x() - design::kYAxis.center().x() * scale, 0);
    painter.drawPolygon(Scaled(design::kXArrow, scale).translated(xShift));
    painter.drawPolygon(Scaled(design::kYArrow, scale).translated(yShift));
    painter.end();
    return image;
}

// Writes the same shapes in the same back-to-front order as DrawThemeIcon, since SVG also paints
// later elements on top. Nothing is snapped here because the final size is unknown.
std::string ThemeIconSvg() {
    const std::string units = Number(design::kUnits);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + units + "\" height=\"" + units +
           "\" viewBox=\"0 0 " + units + " " + units + "\">\n";
    svg += SvgRect(design::kCard, design::kEdgeColour);
    const double edge = design::kCardEdge;
    svg += SvgRect(design::kCard.adjusted(edge, edge, -edge, -edge), design::kCardColour);
    // "M" sets the start, and "Q" takes the control point and then the end. Without fill="none"
    // the area inside the curve would be filled black, the SVG default. The default line cap is
    // flat, as in DrawThemeIcon.
    svg += "  <path d=\"M " + Number(design::kCurveStart.x()) + " " +
           Number(design::kCurveStart.y()) + " Q " + Number(design::kCurveControl.x()) + " " +
           Number(design::kCurveControl.y()) + " " + Number(design::kCurveEnd.x()) + " " +
           Number(design::kCurveEnd.y()) + "\" fill=\"none\" stroke=\"" +
           Colour(design::kCurveColour) + "\" stroke-width=\"" + Number(design::kCurveWidth) +
           "\" stroke-linejoin=\"round\"/>\n";
    svg += SvgRect(design::kXAxis, design::kAxisColour);
    svg += SvgRect(design::kYAxis, design::kAxisColour);
    svg += SvgTriangle(design::kXArrow, design::kAxisColour);
    svg += SvgTriangle(design::kYArrow, design::kAxisColour);
    svg += "</svg>\n";
    return svg;
}

}  // namespace generator
