/*
 * Starts the icon from the .ico image, then adds theme drawings in the order given.
 */
#include "pictures/detail/program_icon.h"

#include <QImage>
#include <QPixmap>

#include "pictures/detail/icon_file.h"

namespace vcl {

QIcon ProgramIcon(std::span<const unsigned char> icoFile,
                  std::span<const std::span<const unsigned char>> themePngFiles) {
    const QImage design = ReadIconFile(icoFile);
    if (design.isNull()) return {};
    QIcon icon(QPixmap::fromImage(design));
    for (const auto file : themePngFiles) {
        const QImage image = QImage::fromData(file.data(), static_cast<int>(file.size()), "PNG");
        // The sizes are asked for anew each time, so of two theme files of one size the first is
        // kept.
        if (image.isNull() || icon.availableSizes().contains(image.size())) continue;
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace vcl
