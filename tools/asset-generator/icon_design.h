#pragma once
// The program icon's design, in the units of the 32 x 32 window icon (one
// unit is one pixel there): a white card with a gray edge, a coordinate cross
// with arrowheads and a red parabola that cuts the x axis 6 units either side
// of the y axis. The window icon is its pixel-exact 16-colour drawing
// (icon_picture.cpp); the desktop's icons are drawn from the same shapes at
// every size, and written as SVG.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <array>

namespace generator::icon_design {

constexpr double kUnits = 32;

// The card's outer edge; the gray edge is one unit wide.
constexpr QRectF kCard{1, 1, 30, 30};
constexpr double kCardEdge = 1;

constexpr QRectF kXAxis{3, 20, 23, 2};
constexpr QRectF kYAxis{15, 7, 2, 22};
constexpr std::array<QPointF, 3> kXArrow{{{26, 16.5}, {30.5, 21}, {26, 25.5}}};
constexpr std::array<QPointF, 3> kYArrow{{{11.5, 7}, {16, 2.5}, {20.5, 7}}};

// y = 26.5 - 0.153 (x - 16)^2 for x from 4 to 28 (y grows downwards), which
// is exactly this quadratic Bezier curve.
constexpr QPointF kCurveStart{4, 4.468};
constexpr QPointF kCurveControl{16, 48.532};
constexpr QPointF kCurveEnd{28, 4.468};
constexpr double kCurveWidth = 2;

constexpr QRgb kEdgeColour = 0xFF808080;
constexpr QRgb kCardColour = 0xFFFFFFFF;
constexpr QRgb kCurveColour = 0xFFFF0000;
constexpr QRgb kAxisColour = 0xFF000000;

}  // namespace generator::icon_design
