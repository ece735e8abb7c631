#include "jpeg/library.h"

namespace vcl::jpeg {

// Windows has no system libjpeg: the static library built from Debian's
// libjpeg-turbo sources is linked in, and a program is one file.
const LibJpeg& Lib() {
    static constexpr LibJpeg lib{
        .stdError = &::jpeg_std_error,
        .createDecompress = &::jpeg_CreateDecompress,
        .memSrc = &::jpeg_mem_src,
        .readHeader = &::jpeg_read_header,
        .calcOutputDimensions = &::jpeg_calc_output_dimensions,
        .startDecompress = &::jpeg_start_decompress,
        .readScanlines = &::jpeg_read_scanlines,
        .finishDecompress = &::jpeg_finish_decompress,
        .destroyDecompress = &::jpeg_destroy_decompress,
    };
    return lib;
}

}  // namespace vcl::jpeg
