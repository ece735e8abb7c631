#pragma once
// The libjpeg functions the decoder calls, and where they come from: the one
// place the platforms differ. Linux loads libjpeg when the first picture is
// decoded (library_linux.cpp); Windows links it in (library_windows.cpp).
// Used by jpeg_decoder.cpp alone.

#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace vcl::jpeg {

struct LibJpeg {
    decltype(&::jpeg_std_error) stdError;
    decltype(&::jpeg_CreateDecompress) createDecompress;
    decltype(&::jpeg_mem_src) memSrc;
    decltype(&::jpeg_read_header) readHeader;
    decltype(&::jpeg_calc_output_dimensions) calcOutputDimensions;
    decltype(&::jpeg_start_decompress) startDecompress;
    decltype(&::jpeg_read_scanlines) readScanlines;
    decltype(&::jpeg_finish_decompress) finishDecompress;
    decltype(&::jpeg_destroy_decompress) destroyDecompress;
};

// Throws runtime::Exception when libjpeg cannot be had; tried again at the
// next call.
const LibJpeg& Lib();

}  // namespace vcl::jpeg
