#pragma once
// Drawing helpers shared by the pictures: a white canvas, aliased text, and
// snapping every pixel to an exact palette so no in-between shade survives.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <initializer_list>

namespace generator {

QImage WhiteCanvas(int width, int height);

// A font of the given family and pixel size, without antialiasing. Stops the
// program if the family is not installed, so a rerun never silently changes
// the face.
QFont AliasedFont(const QString& family, int pixelSize, bool bold, bool italic);

// Draws text with its baseline starting at (x, baseline); returns the advance.
int DrawText(QPainter& painter, const QFont& font, int x, int baseline, const QString& text);

// Replaces each pixel by the nearest colour of the palette.
void SnapToPalette(QImage& image, std::initializer_list<QRgb> palette);

// Smallest rectangle holding every pixel that differs from the background.
QRect InkBounds(const QImage& image, QRgb background);

// Stops the program with a message when a drawing rule is broken.
void Require(bool condition, const char* what);

}  // namespace generator
