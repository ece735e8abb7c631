// The quadratic formula, set like a textbook formula: italic letters,
// upright digits and signs, a drawn radical and fraction bar. Only pure black
// and pure white, no smoothing, so the window can drop the white ground.

#include <QFontMetrics>

#include "canvas.h"
#include "pictures.h"

namespace generator {
namespace {

constexpr int kWidth = 210;
constexpr int kHeight = 76;
constexpr int kBarRow = 37;  // fraction bar
constexpr int kBarLeft = 76;
constexpr int kBarRight = 205;
constexpr int kRadicalRow = 4;  // bar over the radicand
constexpr int kRadicalLeft = 132;
constexpr int kRadicalRight = 203;

constexpr int kNumeratorBaseline = 30;
constexpr int kDenominatorBaseline = 55;
constexpr int kLeftBaseline = 44;  // puts the middle of "=" on the fraction bar

const QString kFamily = QStringLiteral("Liberation Serif");
const QString kMinus = QString(QChar(0x2212));
const QString kPlusMinus = QString(QChar(0x00B1));

// The radical sign: a short rising tick, a heavy falling stroke and a long
// thin rising stroke that meets the bar's left end.
void DrawRadical(QPainter& painter, int bottomX, int bottomY) {
    painter.drawLine(bottomX - 9, bottomY - 11, bottomX - 6, bottomY - 13);
    painter.drawLine(bottomX - 6, bottomY - 13, bottomX, bottomY);
    painter.drawLine(bottomX - 5, bottomY - 13, bottomX + 1, bottomY);
    painter.drawLine(bottomX + 1, bottomY, kRadicalLeft - 1, kRadicalRow);
    painter.drawLine(kRadicalLeft, kRadicalRow, kRadicalRight, kRadicalRow);
}

}  // namespace

QImage DrawFormula() {
    QImage image = WhiteCanvas(kWidth, kHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QPen(Qt::black, 1));

    const QFont italic = AliasedFont(kFamily, 20, false, true);
    const QFont upright = AliasedFont(kFamily, 20, false, false);
    const QFont small = AliasedFont(kFamily, 13, false, false);

    // Left side: x1, x2 =
    int x = 4;
    x += DrawText(painter, italic, x, kLeftBaseline, "x");
    x += DrawText(painter, small, x, kLeftBaseline + 4, "1");
    x += DrawText(painter, upright, x, kLeftBaseline, ",");
    x += 6;
    x += DrawText(painter, italic, x, kLeftBaseline, "x");
    x += DrawText(painter, small, x, kLeftBaseline + 4, "2");
    x += 9;
    DrawText(painter, upright, x, kLeftBaseline, "=");

    // Radicand, starting just right of the radical bar's left end.
    x = kRadicalLeft + 2;
    x += DrawText(painter, italic, x, kNumeratorBaseline, "b") + 1;
    x += DrawText(painter, small, x, kNumeratorBaseline - 9, "2");
    x += 2;
    x += DrawText(painter, upright, x, kNumeratorBaseline, kMinus);
    x += 2;
    x += DrawText(painter, upright, x, kNumeratorBaseline, "4");
    x += DrawText(painter, italic, x, kNumeratorBaseline, "a");
    DrawText(painter, italic, x, kNumeratorBaseline, "c");

    const int radicalBottomX = kRadicalLeft - 10;
    DrawRadical(painter, radicalBottomX, kNumeratorBaseline + 2);

    // "-b ±" ends a little left of the radical's tick.
    const QFontMetrics uprightMetrics(upright);
    const QFontMetrics italicMetrics(italic);
    const int leadWidth = uprightMetrics.horizontalAdvance(kMinus) +
                          italicMetrics.horizontalAdvance("b") + 3 +
                          uprightMetrics.horizontalAdvance(kPlusMinus);
    x = radicalBottomX - 11 - leadWidth;
    x += DrawText(painter, upright, x, kNumeratorBaseline, kMinus);
    x += DrawText(painter, italic, x, kNumeratorBaseline, "b");
    x += 3;
    DrawText(painter, upright, x, kNumeratorBaseline, kPlusMinus);

    painter.drawLine(kBarLeft, kBarRow, kBarRight, kBarRow);

    // Denominator 2a, centred under the bar.
    const int denominatorWidth =
        uprightMetrics.horizontalAdvance("2") + italicMetrics.horizontalAdvance("a");
    x = (kBarLeft + kBarRight + 1 - denominatorWidth) / 2;
    x += DrawText(painter, upright, x, kDenominatorBaseline, "2");
    DrawText(painter, italic, x, kDenominatorBaseline, "a");
    painter.end();

    SnapToPalette(image, {0xFF000000, 0xFFFFFFFF});

    const QRect ink = InkBounds(image, 0xFFFFFFFF);
    Require(ink.left() >= 3 && ink.right() <= 205 && ink.top() >= 4 && ink.bottom() <= 58,
            "formula ink within columns 3..205 and rows 4..58");
    for (int column = kBarLeft; column <= kBarRight; ++column) {
        Require(image.pixel(column, kBarRow - 1) == 0xFFFFFFFF &&
                    image.pixel(column, kBarRow + 1) == 0xFFFFFFFF,
                "fraction bar stands free, one pixel thick");
    }
    return image;
}

}  // namespace generator
