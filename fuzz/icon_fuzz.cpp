// The program icon's reader. Any outcome but an image within the icon limits
// or a null image is a bug.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/detail/icon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QImage icon = vcl::ReadIconFile({data, size});
    if (icon.isNull()) return 0;
    if (icon.width() > 256 || icon.height() > 256) std::abort();
    // Reads every pixel back.
    static volatile std::uint32_t sink = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) sink = sink ^ icon.pixel(x, y);
    return 0;
}
