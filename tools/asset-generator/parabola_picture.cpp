// A coordinate cross with an upward parabola cutting the x axis at X1 and X2.
// Pure black, red and white only, so the window can drop the white ground.

#include <QPolygon>
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace generator {
namespace {

constexpr int kWidth = 153;
constexpr int kHeight = 147;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;

constexpr int kAxisRow = 96;     // x axis covers rows 95..97
constexpr int kAxisColumn = 70;  // y axis covers columns 69..71

// y = kVertexRow - kCurvature * (x - kAxisColumn)^2, in picture rows.
constexpr double kVertexRow = 134.0;
constexpr double kCurvature = 38.0 / (34.5 * 34.5);  // crosses the x axis 34.5 px out
constexpr int kTopRow = 9;

void DrawAxes(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRect(QPoint(2, kAxisRow - 1), QPoint(138, kAxisRow + 1)));
    painter.drawRect(QRect(QPoint(kAxisColumn - 1, 16), QPoint(kAxisColumn + 1, kHeight - 1)));
    // Arrowheads: right one 13 rows high at its base, top one 14 columns wide.
    for (int column = 139; column <= 152; ++column) {
        const int half = (152 - column) * 6 / 13;
        painter.drawRect(QRect(QPoint(column, kAxisRow - half), QPoint(column, kAxisRow + half)));
    }
    for (int row = 3; row <= 15; ++row) {
        const int spread = (row - 3) * 7 / 12;  // 0 at the tip, 7 at the base
        painter.drawRect(QRect(QPoint(kAxisColumn - spread, row),
                               QPoint(kAxisColumn + spread - (row == 15 ? 1 : 0), row)));
    }
}

// One pixel wide and 8-connected: each column gets its point, and the steep
// parts are filled row by row from the inverse function. The right arm is
// computed and mirrored, so rounding cannot break the symmetry.
void DrawCurve(QImage& image) {
    auto plot = [&](int dx, int y) {
        for (int x : {kAxisColumn - dx, kAxisColumn + dx}) {
            if (x >= 0 && x < kWidth && y >= kTopRow && y < kHeight) image.setPixel(x, y, kRed);
        }
    };
    for (int dx = 0; kAxisColumn + dx < kWidth; ++dx) {
        plot(dx, static_cast<int>(std::lround(kVertexRow - kCurvature * dx * dx)));
    }
    for (int y = kTopRow; y <= static_cast<int>(kVertexRow); ++y) {
        plot(static_cast<int>(std::lround(std::sqrt((kVertexRow - y) / kCurvature))), y);
    }
}

// Draws the label so that its ink fills the 15 x 9 box at (left, top). The
// two letters are set as close as needed for the box ("X2" runs one pixel
// wider than "X1" at normal spacing).
void DrawLabel(QImage& image, const QString& text, int left, int top) {
    QFont font = AliasedFont(QStringLiteral("Liberation Serif"), 13, true, true);
    for (int spacing = 0; spacing >= -2; --spacing) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        QImage scratch = WhiteCanvas(40, 30);
        QPainter painter(&scratch);
        DrawText(painter, font, 5, 20, text);
        painter.end();
        const QRect ink = InkBounds(scratch, kWhite);
        Require(ink.height() == 9, "axis labels 9 pixels high");
        if (ink.width() > 15) continue;
        Require(ink.width() == 15, "axis labels 15 pixels wide");
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x) {
                if (scratch.pixel(x, y) != kWhite) {
                    image.setPixel(left + x - ink.left(), top + y - ink.top(), kBlack);
                }
            }
        }
        return;
    }
    Require(false, "axis labels fit 15 pixels");
}

}  // namespace

QImage DrawParabola() {
    QImage image = WhiteCanvas(kWidth, kHeight);
    // Labels, then the curve (it passes close by X2 and stays unbroken), then
    // the axes over the curve, so they stay whole where it crosses them.
    DrawLabel(image, "X1", 23, 113);
    DrawLabel(image, "X2", 95, 113);
    DrawCurve(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawAxes(painter);
    painter.end();
    SnapToPalette(image, {kBlack, kRed, kWhite});
    Require(image.pixel(0, kHeight - 1) == kWhite, "bottom-left pixel white");
    return image;
}

}  // namespace generator
