// The 24-bit bitmap reader: bytes loaded, then drawn plain and with its
// transparent colour left out. Any outcome but a picture or the reader's
// fault is a bug.

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TBitmap bitmap;
    try {
        bitmap.LoadFromMemory({data, size});
    } catch (const vcl::EInvalidGraphic&) {
        if (bitmap.Width() != 0) std::abort();  // nothing half-loaded
        return 0;
    }
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) std::abort();
    QImage canvas(16, 16, QImage::Format_RGB32);
    for (const bool transparent : {false, true}) {
        canvas.fill(0x00FF00u);
        bitmap.Transparent = transparent;
        QPainter painter(&canvas);
        bitmap.Draw(painter, 0, 0);
    }
    if (bitmap.TransparentColor() != bitmap.Pixel(0, bitmap.Height() - 1)) std::abort();
    return 0;
}
