/*
 * Compresses raw pixel rows into a JPEG held in memory, driving libjpeg through its fixed order of
 * calls: error handler, create, destination, input format, defaults, overrides, start, rows,
 * finish. The options mainly decide the scan script, which must be settled before compression
 * starts. The caller must supply at least width * height * components bytes, as the size is not
 * checked.
 */
#include "test_jpeg_encoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace testing_support {

std::vector<unsigned char> EncodeJpeg(int width, int height, int components,
                                      const std::vector<unsigned char>& pixels,
                                      JpegOptions options) {
    // Encoding known-good input: libjpeg's default handler (exit) is fine.
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed; it belongs
    // to this function afterwards.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    switch (components) {
        case 1:
            cinfo.in_color_space = JCS_GRAYSCALE;
            break;
        case 3:
            cinfo.in_color_space = JCS_RGB;
            break;
        case 4:
            cinfo.in_color_space = JCS_CMYK;
            break;
        default:
            cinfo.in_color_space = JCS_UNKNOWN;
            break;
    }
    // Picks the stored colour space from in_color_space, so it has to come after the switch and
    // before the YCCK override, which it would undo.
    jpeg_set_defaults(&cinfo);
    if (components == 4 && options.ycck) jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, 95, TRUE);
    // One scan carries at most four components: more need a scan each.
    std::vector<jpeg_scan_info> scans;
    if (options.progressive && options.scans == ScanScript::SpectralSelectionOnly) {
        // DC scans may interleave components, so five components need two: one of 4 and one of 1.
        // Ss and Se stay 0, which selects the DC coefficient alone.
        for (int first = 0; first < components; first += MAX_COMPS_IN_SCAN) {
            jpeg_scan_info dc{};
            dc.comps_in_scan = std::min(MAX_COMPS_IN_SCAN, components - first);
            for (int c = 0; c < dc.comps_in_scan; ++c) dc.component_index[c] = first + c;
            scans.push_back(dc);
        }
        // A progressive AC scan may hold only one component. Five components thus give 2 + 5 = 7
        // scans.
        for (int c = 0; c < components; ++c) {
            jpeg_scan_info ac{};
            ac.comps_in_scan = 1;
            ac.component_index[0] = c;
            ac.Ss = 1;
            ac.Se = 63;
            scans.push_back(ac);
        }
        // libjpeg keeps this pointer, so the vector must not grow any more and must outlive the
        // compression.
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    } else if (options.progressive) {
        jpeg_simple_progression(&cinfo);
    } else if (components > MAX_COMPS_IN_SCAN) {
        // Sequential scans, each carrying all 64 coefficients (0 to 63) of one component.
        for (int c = 0; c < components; ++c) {
            jpeg_scan_info scan{};
            scan.comps_in_scan = 1;
            scan.component_index[0] = c;
            scan.Se = 63;
            scans.push_back(scan);
        }
        cinfo.scan_info = scans.data();
        cinfo.num_scans = components;
    }
    cinfo.restart_in_rows = options.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The libjpeg interface takes non-const rows but only reads them when compressing.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer pointer and size are final only after jpeg_finish_compress.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace testing_support
