#include "vcl/application.h"

#include <QApplication>
#include <QStyle>
#include <QWindow>
#include <utility>

#include "pictures/detail/program_icon.h"
#include "runtime/faults.h"
#include "runtime/regional.h"
#include "runtime/report.h"
#include "vcl/desktop/desktop.h"
#include "vcl/desktop_reports.h"
#include "vcl/detail/first_exposure.h"
#include "vcl/detail/qt_application.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/detail/signal_end.h"
#include "vcl/form.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr), windows_(*this) {
    qt_ = StartQtApplication(argc, argv,
                             {.fault =
                                  [](std::exception_ptr fault) {
                                      if (Application) Application->HandleException(fault);
                                  },
                              .localeChanged = [] { RunGuarded(runtime::ReadRegionalSettings); },
                              .sessionEnding = [this] { Terminate(); }});
    errorReport_ = std::make_unique<TErrorReport>(windows_);
    Application = this;
    SetFaultReport([this](std::exception_ptr fault) { HandleException(fault); });
    title_ = runtime::ApplicationTitle(ExecutablePath());
    RouteDesktopReports(windows_, *errorReport_);
    // A window without a task-bar entry of its own gets one while it is
    // minimised.
    desktop::Desktop().KeepIconicWindowsInTaskBar();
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
            mainForm->PrepareFonts();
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
        QMetaObject::invokeMethod(qt_.get(), std::exchange(waitingIconWork_, {}),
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
        AfterFirstExposure(shown, [this] { QueueWaitingFontWork(); });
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
