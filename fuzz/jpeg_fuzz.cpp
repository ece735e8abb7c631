// The JPEG picture as a window uses it: the file's bytes loaded, decoded on
// the first paint through libjpeg, turned into the 32-bit image and drawn.
// Any outcome but a drawn picture or the decoder's fault (once) is a bug.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "jpeg/ejpeg.h"
#include "pictures/jpeg_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TJPEGImage jpeg;
    jpeg.LoadFromMemory({data, size});
    QImage canvas(24, 24, QImage::Format_RGB32);
    canvas.fill(0x00FF00u);
    QPainter painter(&canvas);
    try {
        jpeg.Draw(painter, 0, 0);
    } catch (const vcl::jpeg::EJPEG&) {
        if (!jpeg.Failed()) std::abort();
        jpeg.Draw(painter, 0, 0);  // a failed picture draws nothing and raises nothing
        return 0;
    }
    painter.end();
    if (!jpeg.Decoded() || jpeg.Width() <= 0 || jpeg.Height() <= 0) std::abort();
    // The drawn pixels are the decoded ones, the far corner included.
    const int x = std::min(jpeg.Width(), canvas.width()) - 1;
    const int y = std::min(jpeg.Height(), canvas.height()) - 1;
    if ((canvas.pixel(x, y) & 0xFFFFFFu) != jpeg.Pixel(x, y)) std::abort();
    return 0;
}
