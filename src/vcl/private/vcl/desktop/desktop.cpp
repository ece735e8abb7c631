#include "vcl/desktop/desktop.h"

#include <QGuiApplication>
#include <memory>

#include "vcl/desktop/none/null_desktop.h"
#include "vcl/desktop/x11/x11_factory.h"

namespace vcl::desktop {

bool WindowSystemAnswers(std::string_view platform) {
    return !platform.starts_with("xcb") || x11::DisplayAnswers();
}

TDesktop& Desktop() {
    // Chosen once the application object exists; asked before that (a
    // message while Qt starts), nothing is there yet.
    static std::unique_ptr<TDesktop> chosen;
    if (!chosen && qGuiApp) {
        chosen = x11::MakeDesktop();
        if (!chosen) chosen = std::make_unique<TNullDesktop>();
    }
    if (chosen) return *chosen;
    static TNullDesktop before;
    return before;
}

}  // namespace vcl::desktop
