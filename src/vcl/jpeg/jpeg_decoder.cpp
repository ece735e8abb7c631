#include "vcl/jpeg/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace vcl::jpeg {
namespace {

// Limits against corrupt headers: no side above this, no more decoded bytes
// than this, and a cap on libjpeg's own working memory (progressive files
// keep every coefficient of the picture).
constexpr JDIMENSION kMaxSide = 16384;
constexpr std::size_t kMaxPixelBytes = std::size_t{256} << 20;
constexpr long kMaxWorkingMemory = 512L << 20;

// libjpeg reports errors by calling error_exit, which must not return. It
// longjmps back into ReadHeader or ReadPixels. Those two functions and
// everything between them and libjpeg hold only plain C state, so the jump
// skips no destructor; the C++ side turns the result into an exception
// after they have returned.
struct Session {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    std::jmp_buf failure;
};

extern "C" {

static void FailDecode(j_common_ptr cinfo) {
    auto* session = static_cast<Session*>(cinfo->client_data);
    std::longjmp(session->failure, 1);
}

// Level -1 is a warning about damaged data: treated as an error. Trace
// messages (level >= 0) are dropped; nothing is ever printed.
static void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0) FailDecode(cinfo);
}

}  // extern "C"

// Each returns false when libjpeg gave up; its message number is then in
// session.errors.msg_code.
bool ReadHeader(Session& session, const unsigned char* data, unsigned long size) {
    if (setjmp(session.failure) != 0) return false;
    jpeg_create_decompress(&session.cinfo);
    session.cinfo.mem->max_memory_to_use = kMaxWorkingMemory;
    jpeg_mem_src(&session.cinfo, data, size);
    jpeg_read_header(&session.cinfo, TRUE);
    if (session.cinfo.image_width > kMaxSide || session.cinfo.image_height > kMaxSide) {
        session.errors.msg_code = JERR_IMAGE_TOO_BIG;
        session.errors.msg_parm.i[0] = static_cast<int>(kMaxSide);
        FailDecode(reinterpret_cast<j_common_ptr>(&session.cinfo));
    }
    session.cinfo.scale_num = 1;
    session.cinfo.scale_denom = 1;
    jpeg_calc_output_dimensions(&session.cinfo);
    const std::size_t bytes = std::size_t{session.cinfo.output_width} *
                              session.cinfo.output_height *
                              static_cast<std::size_t>(session.cinfo.output_components);
    if (bytes > kMaxPixelBytes) {
        session.errors.msg_code = JERR_IMAGE_TOO_BIG;
        session.errors.msg_parm.i[0] = static_cast<int>(kMaxSide);
        FailDecode(reinterpret_cast<j_common_ptr>(&session.cinfo));
    }
    return true;
}

bool ReadPixels(Session& session, unsigned char* pixels, std::size_t stride) {
    if (setjmp(session.failure) != 0) return false;
    jpeg_start_decompress(&session.cinfo);
    while (session.cinfo.output_scanline < session.cinfo.output_height) {
        JSAMPROW row = pixels + session.cinfo.output_scanline * stride;
        jpeg_read_scanlines(&session.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&session.cinfo);
    return true;
}

// Releases libjpeg's memory on every way out. jpeg_destroy_decompress is
// safe on a zeroed or half-built struct.
class SessionGuard {
  public:
    explicit SessionGuard(Session& session) : session_(session) {}
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;
    ~SessionGuard() { jpeg_destroy_decompress(&session_.cinfo); }

  private:
    Session& session_;
};

}  // namespace

DecodedImage Decode(std::span<const unsigned char> data) {
    Session session{};
    session.cinfo.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = FailDecode;
    session.errors.emit_message = OnMessage;
    session.cinfo.client_data = &session;
    SessionGuard guard(session);

    if (!ReadHeader(session, data.data(), data.size())) throw EJPEG(session.errors.msg_code);

    DecodedImage image;
    image.width = static_cast<int>(session.cinfo.output_width);
    image.height = static_cast<int>(session.cinfo.output_height);
    image.components = session.cinfo.output_components;
    const std::size_t stride =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.components);
    image.pixels.resize(stride * static_cast<std::size_t>(image.height));

    if (!ReadPixels(session, image.pixels.data(), stride)) throw EJPEG(session.errors.msg_code);
    return image;
}

}  // namespace vcl::jpeg
