// Rewrites the program's pictures:
//   resolvente_asset_generator <assets-dir> [<preview-dir>]
// With a preview directory it also writes each picture as a PNG, three times
// larger, for looking at.

#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "ico_file.h"
#include "jpeg_file.h"
#include "pictures.h"

namespace {

// Replaces an existing file but creates no directories. If the path cannot be opened, the stream
// is already in a failed state, the write does nothing and the result is false.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The desktop entry's icon in the hicolor theme: PNGs at the usual sizes and
// the scalable SVG, all from the program icon's design.
bool WriteThemeIcons(const std::string& theme) {
    // Icon themes look an icon up by its file name without the extension, so the PNGs and the SVG
    // must share this one.
    constexpr const char* kName = "org.example.Resolvente";
    bool ok = true;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string dir =
            theme + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        // The call stands to the left of "&& ok", so it still runs after an earlier failure, while
        // ok stays false once it has become false. An existing directory counts as success for
        // mkpath.
        ok = QDir().mkpath(QString::fromStdString(dir)) && ok;
        ok = generator::DrawThemeIcon(size).save(QString::fromStdString(dir + "/" + kName + ".png"),
                                                 "PNG") &&
             ok;
    }
    const std::string dir = theme + "/scalable/apps";
    ok = QDir().mkpath(QString::fromStdString(dir)) && ok;
    const std::string svg = generator::ThemeIconSvg();
    ok =
        WriteFile(dir + "/" + kName + ".svg", std::vector<unsigned char>(svg.begin(), svg.end())) &&
        ok;
    return ok;
}

// An empty directory name switches previews off. The fast transformation repeats pixels instead of
// blending them, so each one becomes a sharp 3 x 3 block; the 210 x 76 formula comes out as 630 x
// 228.
void Preview(const QString& directory, const char* name, const QImage& image) {
    if (directory.isEmpty()) return;
    const QImage large =
        image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    large.save(directory + "/preview-" + name + ".png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <assets-dir> [<preview-dir>]\n", argv[0]);
        return 2;
    }
    // Drawing text needs a GUI application, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor chooses the platform plugin, so the environment variable has to be set
    // before this line.
    QGuiApplication application(argc, argv);

    const std::string out = argv[1];
    // Without the second argument this stays empty, which Preview takes as its signal to do
    // nothing.
    const QString previews = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    const QImage formula = generator::DrawFormula();
    const QImage parabola = generator::DrawParabola();
    const QImage logo = generator::DrawLogo();
    const QImage emblem = generator::DrawEmblem();
    const QImage icon = generator::DrawIcon();

    // The assets directory must already exist, because these files are written before
    // WriteThemeIcons creates its own subdirectories. One failed file does not stop the others
    // from being tried.
    bool ok = WriteFile(out + "/formula.bmp", generator::EncodeBmp24(formula));
    ok = WriteFile(out + "/parabola.bmp", generator::EncodeBmp24(parabola)) && ok;
    ok = WriteFile(out + "/logo.bmp", generator::EncodeBmp24(logo)) && ok;
    ok = WriteFile(out + "/emblem.jpg", generator::EncodeGrayJpeg(emblem, 90)) && ok;
    ok = WriteFile(out + "/mainicon.ico", generator::EncodeIcon16(icon)) && ok;
    ok = WriteThemeIcons(out + "/icons/hicolor") && ok;
    // Exit code 1 stands for failed output and 2 for wrong usage; previews are not reached after a
    // failure.
    if (!ok) {
        std::fprintf(stderr, "could not write the pictures into %s\n", out.c_str());
        return 1;
    }

    Preview(previews, "formula", formula);
    Preview(previews, "parabola", parabola);
    Preview(previews, "logo", logo);
    Preview(previews, "emblem", emblem);
    Preview(previews, "icon", icon);
    return 0;
}
