#include "vcl/screen_check.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRegion>
#include <QScreen>
#include <QWindow>

namespace vcl {

namespace {

// Below this, Qt 6.4 paints nothing on an X screen, whatever its visual
// class (PseudoColor, GrayScale, StaticColor, TrueColor all tried at 8 bits);
// later versions draw 8-bit grey at best, which loses the windows' colours.
constexpr int kMinDepth = 15;

// A window like the forms' (raster, opaque, the screen's own visual), made
// but never mapped: its backing store gets the image format Qt picks for
// that visual, and an unsupported one comes with no paint engine.
bool RasterBackEndPaints() {
    QWindow window;
    window.setSurfaceType(QSurface::RasterSurface);
    window.resize(1, 1);
    window.create();
    QBackingStore store(&window);
    store.resize(QSize(1, 1));
    // Where Qt scales the windows (QT_SCALE_FACTOR) the device it paints
    // through exists only between beginPaint and endPaint.
    store.beginPaint(QRegion(0, 0, 1, 1));
    const QPaintDevice* device = store.paintDevice();
    const bool paints = device != nullptr && device->paintEngine() != nullptr;
    store.endPaint();
    return paints;
}

}  // namespace

std::string ScreenProblem() {
    // Only X11 offers screens Qt cannot paint on; Wayland's buffers are
    // always 32-bit.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return "the X display has no screen";
    const int depth = screen->depth();
    if (depth >= kMinDepth && RasterBackEndPaints()) return {};
    return "cannot draw the windows on this X screen (depth " + std::to_string(depth) +
           " bits): Qt draws only on true-colour screens of 15, 16, 24 or 30 bits";
}

}  // namespace vcl
