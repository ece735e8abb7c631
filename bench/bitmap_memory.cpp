// Memory a 24-bit bitmap costs the layer: loads a SIDE x SIDE file (8192 by
// default) made in memory, reads a pixel, draws it plain and then
// transparent, and prints the resident memory it held after each step and
// at its peak, above what the process held with the file alone, in
// megabytes and as a multiple of the file's size.
//   bitmap_memory [SIDE]

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/bitmap.h"

namespace {

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes.
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) * 1024;
    return 0;
}

// Starts the peak resident memory afresh (Linux 4.0 and later).
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return clear.good();
}

std::vector<unsigned char> Bmp(std::uint32_t side) {
    const std::size_t stride = (std::size_t{side} * 3 + 3) & ~std::size_t{3};
    const std::size_t size = 54 + stride * side;
    std::vector<unsigned char> file(size);
    const auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, side, 4);
    put(22, side, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // Every byte written, so the whole file is resident.
    for (std::size_t i = 54; i < size; ++i) file[i] = static_cast<unsigned char>(i * 7 / 3);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    const auto side = static_cast<std::uint32_t>(argc > 1 ? std::atoi(argv[1]) : 8192);
    const std::vector<unsigned char> file = Bmp(side);
    const double fileBytes = static_cast<double>(file.size());
    QImage canvas(64, 64, QImage::Format_RGB32);
    const double before = StatusBytes("VmRSS");
    if (!ResetPeak()) {
        std::fputs("bitmap_memory: cannot reset the peak (/proc/self/clear_refs)\n", stderr);
        return 1;
    }
    const auto report = [&](const char* step) {
        const double now = StatusBytes("VmRSS") - before;
        const double peak = StatusBytes("VmHWM") - before;
        std::printf("%-22s now %7.1f MB (%.2fx)  peak %7.1f MB (%.2fx)\n", step, now / 1e6,
                    now / fileBytes, peak / 1e6, peak / fileBytes);
    };
    std::printf("file: %u x %u, 24 bits, %.1f MB\n", side, side, fileBytes / 1e6);
    vcl::TBitmap bitmap;
    bitmap.LoadFromMemory(file);
    report("loaded");
    volatile std::uint32_t sink = bitmap.Pixel(0, 0);
    (void)sink;
    report("a pixel read");
    {
        QPainter painter(&canvas);
        bitmap.Draw(painter, 0, 0);
    }
    report("drawn plain");
    bitmap.Transparent = true;
    {
        QPainter painter(&canvas);
        bitmap.Draw(painter, 0, 0);
    }
    report("drawn transparent");
    return 0;
}
