#pragma once
// Qt started as the layer wants it: no scaling of Qt's own (the layer scales
// layouts by its own rule), the classic look, a run that does not end with
// its last window, and every event delivered inside a guard.

#include <QApplication>
#include <exception>
#include <functional>
#include <memory>

namespace vcl {

// What the Qt application reports to the application object.
struct TQtApplicationReports {
    // Something thrown while an event was delivered; it goes no further.
    std::function<void(std::exception_ptr fault)> fault;
    // The desktop's regional settings changed.
    std::function<void()> localeChanged;
    // The desktop session is ending (logging off, shutting down).
    std::function<void()> sessionEnding;
};

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv,
                                                 TQtApplicationReports reports);

}  // namespace vcl
