#include "vcl/application.h"

#include <QApplication>
#include <QSessionManager>
#include <QStyle>
#include <QWindow>
#include <utility>

#include "pictures/detail/program_icon.h"
#include "runtime/faults.h"
#include "runtime/regional.h"
#include "runtime/report.h"
#include "vcl/desktop/desktop.h"
#include "vcl/desktop_reports.h"
#include "vcl/detail/palette.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/detail/signal_end.h"
#include "vcl/form.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

// Every message is delivered inside the fault guard; nothing thrown may
// unwind through Qt.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (Application) Application->HandleException(std::current_exception());
            return false;
        }
    }

  protected:
    bool event(QEvent* event) override {
        // The desktop's settings changed: the separator may have too.
        if (event->type() == QEvent::LocaleChange) RunGuarded(runtime::ReadRegionalSettings);
        return QApplication::event(event);
    }
};

// Calls `then` in the turn after the one in which `window` is first exposed
// (the widgets draw themselves while that exposure is handled), then goes.
class FirstExposure : public QObject {
  public:
    FirstExposure(QWindow* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                watched, [then = std::move(then_)] { then(); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> then_;
};

}  // namespace

struct TApplication::Bootstrap {
    Bootstrap(int& argc, char** argv) : app(argc, argv) {}
    GuardedApplication app;
};

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr), windows_(*this) {
    // The layer applies its own scaling rule to layouts; Qt must not scale
    // on top of it. Read when the application object is made.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    bootstrap_ = std::make_unique<Bootstrap>(argc, argv);
    errorReport_ = std::make_unique<TErrorReport>(windows_);
    Application = this;
    SetFaultReport([this](std::exception_ptr fault) { HandleException(fault); });
    QGuiApplication::setQuitOnLastWindowClosed(false);
    InstallClassicLook();
    title_ = runtime::ApplicationTitle(ExecutablePath());
    RouteDesktopReports(windows_, *errorReport_);
    // A window without a task-bar entry of its own gets one while it is
    // minimised.
    desktop::Desktop().KeepIconicWindowsInTaskBar();
    // Logging off or shutting down ends the run without a question.
    QObject::connect(&bootstrap_->app, &QGuiApplication::commitDataRequest, &bootstrap_->app,
                     [this](QSessionManager&) { Terminate(); });
    // SIGTERM, SIGHUP and SIGINT end the run as closing the main window
    // does; the loop ends even if that window stays.
    EndRunOnSignals([this] {
        if (TForm* mainForm = MainForm()) mainForm->Close();
        Terminate();
    });
}

TApplication::~TApplication() {
    // Windows go last created first, while the window system still exists.
    DestroyComponents();
    SetFaultReport(nullptr);
    Application = nullptr;
}

void TApplication::SetIcon(std::span<const unsigned char> icoFile,
                           std::span<const std::span<const unsigned char>> otherSizesPng) {
    const QIcon design = ProgramIcon(icoFile, {});
    QApplication::setWindowIcon(
        design.isNull() ? QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton)
                        : design);
    if (design.isNull() || otherSizesPng.empty()) return;
    waitingIconWork_ = [icoFile, otherSizesPng] {
        QApplication::setWindowIcon(ProgramIcon(icoFile, otherSizesPng));
    };
    if (running_) std::exchange(waitingIconWork_, {})();
}

void TApplication::SetDesktopIdentity(std::string_view desktopEntry, std::string_view windowClass) {
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(desktopEntry.data(), static_cast<qsizetype>(desktopEntry.size())));
    const QString className =
        QString::fromUtf8(windowClass.data(), static_cast<qsizetype>(windowClass.size()));
    desktop::Desktop().SetWindowClass(className.toLower().toStdString(), className.toStdString());
}

void TApplication::ShowMainForm() {
    TForm* mainForm = MainForm();
    if (!mainForm) return;
    switch (StartupState) {
        case TWindowState::wsMinimized:
            mainForm->Handle()->showMinimized();
            break;
        case TWindowState::wsMaximized:
            mainForm->Handle()->showMaximized();
            mainForm->Show();
            break;
        case TWindowState::wsNormal:
            mainForm->Show();
            break;
    }
}

void TApplication::QueueWaitingFontWork() {
    // The icon's other sizes wait with the fonts.
    if (waitingIconWork_)
        QMetaObject::invokeMethod(&bootstrap_->app, std::exchange(waitingIconWork_, {}),
                                  Qt::QueuedConnection);
    // One window per turn of the loop; a window shown meanwhile has done its
    // own already, and one destroyed meanwhile takes its turn with it.
    for (TForm* form : windows_.Forms()) {
        if (!form->FontWorkWaiting()) continue;
        QMetaObject::invokeMethod(
            form->Handle(), [form] { form->PrepareFonts(); }, Qt::QueuedConnection);
    }
}

void TApplication::Run() {
    if (terminated_) return;
    running_ = true;
    ShowMainForm();
    secondaryFontWorkWaits_ = false;
    // The windows' waiting work begins once the main window is on the screen
    // and drawn, so that it delays neither; a program started minimised
    // begins it at once.
    TForm* mainForm = MainForm();
    QWindow* shown = mainForm && mainForm->Handle() ? mainForm->Handle()->windowHandle() : nullptr;
    if (shown && StartupState != TWindowState::wsMinimized && !shown->isExposed())
        new FirstExposure(shown, [this] { QueueWaitingFontWork(); });
    else
        QueueWaitingFontWork();
    if (!terminated_) QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::HandleException(std::exception_ptr fault) noexcept {
    try {
        ShowException(runtime::DescribeFault(fault).message);
    } catch (...) {
        // The report itself failed; the program goes on regardless.
    }
}

void TApplication::ShowException(std::string_view message) {
    errorReport_->Show(runtime::ErrorReportText(message), title_);
}

void TApplication::ShowFatalError(std::exception_ptr fault) noexcept {
    errorReport_->ShowFatal(fault);
}

}  // namespace vcl
