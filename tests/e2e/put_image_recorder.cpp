// Loaded into the program with LD_PRELOAD by first_frame.sh: keeps the first
// images the program puts on the X server (Qt does so through xcb_put_image
// when told not to use shared memory, QT_XCB_NO_MITSHM=1), each as
// E2E_PUT_IMAGE_DIR/NNN.header ("width height x y bytes") and NNN.pixels
// (the request's bytes as sent), then passes the request on.
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kImagesKept = 4;

void Keep(uint16_t width, uint16_t height, int16_t x, int16_t y, uint32_t length,
          const uint8_t* data) {
    static int kept = 0;
    const char* dir = std::getenv("E2E_PUT_IMAGE_DIR");
    if (dir == nullptr || kept >= kImagesKept) return;
    char name[16];
    std::snprintf(name, sizeof name, "/%03d", kept++);
    const std::string base = std::string(dir) + name;
    if (std::FILE* header = std::fopen((base + ".header").c_str(), "w")) {
        std::fprintf(header, "%u %u %d %d %u\n", width, height, x, y, length);
        std::fclose(header);
    }
    if (std::FILE* pixels = std::fopen((base + ".pixels").c_str(), "wb")) {
        std::fwrite(data, 1, length, pixels);
        std::fclose(pixels);
    }
}

using PutImage = xcb_void_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_drawable_t, xcb_gcontext_t,
                                       uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t,
                                       uint32_t, const uint8_t*);

}  // namespace

extern "C" xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format,
                                           xcb_drawable_t drawable, xcb_gcontext_t gc,
                                           uint16_t width, uint16_t height, int16_t dst_x,
                                           int16_t dst_y, uint8_t left_pad, uint8_t depth,
                                           uint32_t data_len, const uint8_t* data) {
    static const auto real = reinterpret_cast<PutImage>(dlsym(RTLD_NEXT, "xcb_put_image"));
    Keep(width, height, dst_x, dst_y, data_len, data);
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len,
                data);
}
