#pragma once
// Baseline JFIF files with one gray component.

#include <QImage>
#include <vector>

namespace generator {

std::vector<unsigned char> EncodeGrayJpeg(const QImage& image, int quality);

}  // namespace generator
