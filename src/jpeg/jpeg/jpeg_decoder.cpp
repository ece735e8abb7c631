#include "jpeg/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <span>
#include <vector>
// jerror.h and jpeglib.h need size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "jpeg/library.h"

namespace vcl::jpeg {
namespace {

// libjpeg reports errors by calling error_exit, which must not return. It
// longjmps back into ReadHeader or ReadPixels. Those two functions and
// everything between them and libjpeg hold only plain C state, so the jump
// skips no destructor; the C++ side turns the result into an exception
// after they have returned.
struct Session {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf failure;
    std::size_t keptBytesPerPixel;
};

extern "C" {

[[noreturn]] static void FailDecode(j_common_ptr cinfo) {
    auto* session = static_cast<Session*>(cinfo->client_data);
    std::longjmp(session->failure, 1);
}

// Level -1 is a warning about damaged data: treated as an error. Trace
// messages (level >= 0) are dropped; nothing is ever printed.
static void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0) FailDecode(cinfo);
}

// libjpeg calls this before each step of its input (a row of blocks, a
// marker), after input_scan_number has moved on to a scan just begun. A
// progressive file may repeat a scan without end, each a pass over every
// block of the picture; past kMaxScans it is given up before that scan is
// decoded.
static void OnProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > kMaxScans) {
        cinfo->err->msg_code = kTooManyScans;
        FailDecode(cinfo);
    }
}

}  // extern "C"

// Gives up with libjpeg's message number `code`, as libjpeg itself would.
[[noreturn]] void Fail(Session& session, int code) {
    session.errors.msg_code = code;
    FailDecode(reinterpret_cast<j_common_ptr>(&session.cinfo));
}

// The output layout for what the file stores, or 0 components when the
// picture cannot be drawn: libjpeg guesses the stored colour space from the
// component count and the JFIF/Adobe markers; two components, five or more,
// or a space that does not match the count are refused.
struct OutputLayout {
    J_COLOR_SPACE space = JCS_UNKNOWN;
    int components = 0;
};

OutputLayout LayoutFor(const jpeg_decompress_struct& cinfo) {
    switch (cinfo.jpeg_color_space) {
        case JCS_GRAYSCALE:
            if (cinfo.num_components == 1) return {JCS_GRAYSCALE, 1};
            break;
        case JCS_RGB:
        case JCS_YCbCr:
            if (cinfo.num_components == 3) return {JCS_RGB, 3};
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            if (cinfo.num_components == 4) return {JCS_CMYK, 4};
            break;
        default:
            break;
    }
    return {};
}

// Each returns false when libjpeg gave up; its message number is then in
// session.errors.msg_code.
bool ReadHeader(Session& session, std::span<const unsigned char> data) {
    if (setjmp(session.failure) != 0) return false;
    Lib().createDecompress(&session.cinfo, JPEG_LIB_VERSION, sizeof(session.cinfo));
    // Creating clears everything but the error handler and client data.
    session.cinfo.progress = &session.progress;
    // libjpeg counts the input in unsigned long, 32 bits on 64-bit Windows:
    // a longer file is refused rather than read cut short.
    if constexpr (sizeof(std::size_t) > sizeof(unsigned long)) {
        if (data.size() > std::numeric_limits<unsigned long>::max()) {
            Fail(session, JERR_IMAGE_TOO_BIG);
        }
    }
    Lib().memSrc(&session.cinfo, data.data(), static_cast<unsigned long>(data.size()));
    Lib().readHeader(&session.cinfo, TRUE);
    const JDIMENSION maxSide = kMaxSide;
    if (session.cinfo.image_width > maxSide || session.cinfo.image_height > maxSide) {
        Fail(session, JERR_IMAGE_TOO_BIG);
    }
    const OutputLayout layout = LayoutFor(session.cinfo);
    if (layout.components == 0) Fail(session, JERR_CONVERSION_NOTIMPL);
    session.cinfo.out_color_space = layout.space;
    session.cinfo.scale_num = 1;
    session.cinfo.scale_denom = 1;
    Lib().calcOutputDimensions(&session.cinfo);
    if (session.cinfo.output_components != layout.components) {
        Fail(session, JERR_CONVERSION_NOTIMPL);
    }

    // Both sides are at most 2^14, so nothing here overflows.
    const std::size_t pixels =
        std::size_t{session.cinfo.output_width} * std::size_t{session.cinfo.output_height};
    const std::size_t samples = pixels * static_cast<std::size_t>(layout.components);
    const std::size_t perPixel =
        static_cast<std::size_t>(layout.components) + session.keptBytesPerPixel;
    if (session.keptBytesPerPixel > kMaxDecodeBytes || pixels > kMaxDecodeBytes / perPixel) {
        Fail(session, JERR_IMAGE_TOO_BIG);
    }
    // What the samples leave is libjpeg's to use (0 would mean no limit);
    // the caller's copy comes after libjpeg has let go of its memory.
    session.cinfo.mem->max_memory_to_use =
        static_cast<long>(std::max(kMaxDecodeBytes - samples, std::size_t{1}));
    return true;
}

// libjpeg sets up its working memory here, so a progressive picture whose
// coefficients do not fit fails before the samples are allocated.
bool Start(Session& session) {
    if (setjmp(session.failure) != 0) return false;
    Lib().startDecompress(&session.cinfo);
    return true;
}

// `pixels` has room for every row and grows by one row before each is read,
// so the pages of rows a cut-off file never reaches are never touched: its
// cost stays near its size, whatever size it declares. Growing within the
// reserved room neither allocates nor moves, so the jump out of libjpeg
// finds the vector whole.
bool ReadPixels(Session& session, std::vector<unsigned char>& pixels, std::size_t stride) {
    if (setjmp(session.failure) != 0) return false;
    while (session.cinfo.output_scanline < session.cinfo.output_height) {
        pixels.resize(pixels.size() + stride);
        JSAMPROW row = pixels.data() + session.cinfo.output_scanline * stride;
        Lib().readScanlines(&session.cinfo, &row, 1);
    }
    Lib().finishDecompress(&session.cinfo);
    return true;
}

// Releases libjpeg's memory on every way out. jpeg_destroy_decompress is
// safe on a zeroed or half-built struct.
class SessionGuard {
  public:
    explicit SessionGuard(Session& session) : session_(session) {}
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;
    ~SessionGuard() { Lib().destroyDecompress(&session_.cinfo); }

  private:
    Session& session_;
};

}  // namespace

const int kUnsupportedLayout = JERR_CONVERSION_NOTIMPL;
const int kTooBig = JERR_IMAGE_TOO_BIG;
static_assert(JMSG_LASTMSGCODE < kTooManyScans,
              "kTooManyScans must lie beyond libjpeg's own numbers");

DecodedImage Decode(std::span<const unsigned char> data, std::size_t keptBytesPerPixel) {
    const LibJpeg& lib = Lib();
    Session session{};
    session.keptBytesPerPixel = keptBytesPerPixel;
    session.cinfo.err = lib.stdError(&session.errors);
    session.errors.error_exit = FailDecode;
    session.errors.emit_message = OnMessage;
    session.progress.progress_monitor = OnProgress;
    session.cinfo.client_data = &session;
    SessionGuard guard(session);

    if (!ReadHeader(session, data)) throw EJPEG(session.errors.msg_code);
    if (!Start(session)) throw EJPEG(session.errors.msg_code);

    DecodedImage image;
    image.width = static_cast<int>(session.cinfo.output_width);
    image.height = static_cast<int>(session.cinfo.output_height);
    image.components = session.cinfo.output_components;
    const std::size_t stride =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.components);
    // Address space for the whole picture, claimed page by page as rows
    // arrive (ReadPixels).
    image.pixels.reserve(stride * static_cast<std::size_t>(image.height));

    if (!ReadPixels(session, image.pixels, stride)) throw EJPEG(session.errors.msg_code);
    return image;
}

}  // namespace vcl::jpeg
