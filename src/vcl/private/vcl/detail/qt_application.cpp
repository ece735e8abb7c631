#include "vcl/detail/qt_application.h"

#include <QSessionManager>
#include <utility>

#include "vcl/detail/palette.h"

namespace vcl {

namespace {

// Every message is delivered inside the fault guard; nothing thrown may
// unwind through Qt.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv, TQtApplicationReports reports)
        : QApplication(argc, argv), reports_(std::move(reports)) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            reports_.fault(std::current_exception());
            return false;
        }
    }

  protected:
    bool event(QEvent* event) override {
        // The desktop's settings changed: the separator may have too.
        if (event->type() == QEvent::LocaleChange) reports_.localeChanged();
        return QApplication::event(event);
    }

  private:
    TQtApplicationReports reports_;
};

}  // namespace

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv,
                                                 TQtApplicationReports reports) {
    // The layer applies its own scaling rule to layouts; Qt must not scale
    // on top of it. Read when the application object is made.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    std::function<void()> sessionEnding = reports.sessionEnding;
    auto app = std::make_unique<GuardedApplication>(argc, argv, std::move(reports));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    InstallClassicLook();
    // Logging off or shutting down ends the run without a question.
    QObject::connect(
        app.get(), &QGuiApplication::commitDataRequest, app.get(),
        [sessionEnding = std::move(sessionEnding)](QSessionManager&) { sessionEnding(); });
    return app;
}

}  // namespace vcl
