#include <dlfcn.h>

#include <string>

#include "jpeg/library.h"
#include "runtime/faults.h"

namespace vcl::jpeg {
namespace {

// libjpeg is loaded, into a symbol scope of its own, the first time a
// picture is decoded. Linked into the program it would load at start-up and
// stand in the global scope, which every library's symbol lookup at start-up
// walks through; the welcome window is shown before its picture is decoded.

// The library of the interface this file is compiled against: version 62 is
// libjpeg.so.62, 70 and 80 are libjpeg.so.7 and libjpeg.so.8.
std::string LibraryName() {
    constexpr int version = JPEG_LIB_VERSION;
    return "libjpeg.so." + std::to_string(version == 62 ? 62 : version / 10);
}

template <class Function>
void Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) throw runtime::Exception("libjpeg lacks " + std::string(name));
}

LibJpeg LoadLibJpeg() {
    const std::string name = LibraryName();
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        throw runtime::Exception("Cannot load " + name + (why ? ": " + std::string(why) : ""));
    }
    LibJpeg lib{};
    Bind(library, "jpeg_std_error", lib.stdError);
    Bind(library, "jpeg_CreateDecompress", lib.createDecompress);
    Bind(library, "jpeg_mem_src", lib.memSrc);
    Bind(library, "jpeg_read_header", lib.readHeader);
    Bind(library, "jpeg_calc_output_dimensions", lib.calcOutputDimensions);
    Bind(library, "jpeg_start_decompress", lib.startDecompress);
    Bind(library, "jpeg_read_scanlines", lib.readScanlines);
    Bind(library, "jpeg_finish_decompress", lib.finishDecompress);
    Bind(library, "jpeg_destroy_decompress", lib.destroyDecompress);
    return lib;  // kept loaded for the rest of the run
}

}  // namespace

// Loaded once; a failed load is tried again at the next picture.
const LibJpeg& Lib() {
    static const LibJpeg lib = LoadLibJpeg();
    return lib;
}

}  // namespace vcl::jpeg
