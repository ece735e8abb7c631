#include "vcl/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <new>
#include <utility>

#include "pictures/detail/icon_file.h"
#include "runtime/faults.h"
#include "runtime/regional.h"
#include "runtime/report.h"
#include "vcl/detail/error_box.h"
#include "vcl/detail/palette.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/detail/x11_windows.h"
#include "vcl/forms.h"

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

std::string ExecutablePath() {
    std::string path = QCoreApplication::applicationFilePath().toStdString();
    if (path.empty())
        path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
    return path;
}

}  // namespace

struct TApplication::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    GuardedApplication app;
    // The error report's box while it is open, and the window it belongs to.
    QPointer<QWidget> modalBox;
    QPointer<QWidget> modalOwner;
    bool returnQueued = false;
    // Enables the windows the box disabled and activates the window that was
    // active; runs as the box is being dismissed.
    std::function<void()> restoreAfterBox;
    // What left the screen with the main window, and which window was active.
    std::vector<QPointer<QWidget>> hiddenWithProgram;
    QPointer<QWidget> activeBeforeMinimize;
};

void RunGuarded(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (...) {
        if (Application) Application->HandleException(std::current_exception());
    }
}

void RunHandler(const TNotifyEvent& handler, TObject* sender) noexcept {
    RunGuarded([&] {
        if (handler) handler(sender);
    });
}

TWindowState StartupShowState(std::span<const char* const> arguments) {
    TWindowState state = TWindowState::wsNormal;
    // The first argument is the program itself.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (!arguments[i]) continue;
        const std::string_view argument(arguments[i]);
        if (argument == "-iconic")
            state = TWindowState::wsMinimized;
        else if (argument == "--maximized")
            state = TWindowState::wsMaximized;
    }
    return state;
}

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
    StartupState = StartupShowState(std::span<const char* const>(argv, static_cast<size_t>(argc)));
    // The layer applies its own scaling rule to layouts; Qt must not scale
    // on top of it. Read when the application object is made.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    impl_ = std::make_unique<Impl>(argc, argv);
    Application = this;
    QGuiApplication::setQuitOnLastWindowClosed(false);
    InstallClassicLook();
    title_ = runtime::ApplicationTitle(ExecutablePath());
    // A click into a window that the error report has disabled, or the
    // window manager activating one, brings the box back.
    x11::WatchUserTouches([this](QWidget* window) {
        if (impl_ && impl_->modalBox && window != impl_->modalBox && FormOf(window))
            ReturnToModalBox();
    });
    // Logging off or shutting down ends the run without a question.
    QObject::connect(&impl_->app, &QGuiApplication::commitDataRequest, &impl_->app,
                     [this](QSessionManager&) { Terminate(); });
}

TApplication::~TApplication() {
    // Windows go last created first, while the window system still exists.
    DestroyComponents();
    Application = nullptr;
}

void TApplication::AdoptForm(TForm* form) {
    if (!mainForm_) mainForm_ = form;
}

void TApplication::SetIcon(std::span<const unsigned char> icoFile) {
    QIcon icon;
    if (const QImage image = ReadIconFile(icoFile); !image.isNull())
        icon = QIcon(QPixmap::fromImage(image));
    if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton);
    QApplication::setWindowIcon(icon);
}

void TApplication::ShowMainForm() {
    if (!mainForm_) return;
    switch (StartupState) {
        case TWindowState::wsMinimized:
            mainForm_->Handle()->showMinimized();
            break;
        case TWindowState::wsMaximized:
            mainForm_->Handle()->showMaximized();
            mainForm_->Show();
            break;
        case TWindowState::wsNormal:
            mainForm_->Show();
            break;
    }
}

void TApplication::QueueWaitingFontWork() {
    // One window per turn of the loop; a window shown meanwhile has done its
    // own already, and one destroyed meanwhile takes its turn with it.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(Components(i));
        if (!form || !form->FontWorkWaiting()) continue;
        QMetaObject::invokeMethod(
            form->Handle(), [form] { form->PrepareFonts(); }, Qt::QueuedConnection);
    }
}

void TApplication::Run() {
    if (terminated_) return;
    ShowMainForm();
    secondaryFontWorkWaits_ = false;
    // The windows' waiting work begins once the main window is on the screen
    // and drawn, so that it delays neither; a program started minimised
    // begins it at once.
    QWindow* shown =
        mainForm_ && mainForm_->Handle() ? mainForm_->Handle()->windowHandle() : nullptr;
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

void TApplication::FormActivated(TForm* form) {
    std::erase(zorder_, form);
    zorder_.insert(zorder_.begin(), form);
}

void TApplication::ActivateHighestBut(TForm* form) {
    // The highest of the remaining windows that can take the activation, as
    // the window system stacks them; where it cannot tell, the most
    // recently active one.
    std::vector<QWidget*> candidates;
    for (TForm* other : zorder_)
        if (other != form && other->Visible() && other->Enabled() &&
            other->WindowState() != TWindowState::wsMinimized)
            candidates.push_back(other->Handle());
    if (candidates.empty()) return;
    const std::vector<QWidget*> stacked = x11::HighestFirst(candidates);
    QWidget* next = stacked.empty() ? candidates.front() : stacked.front();
    next->raise();
    next->activateWindow();
    if (TForm* nextForm = FormOf(next)) FormActivated(nextForm);
}

void TApplication::ProgramMinimized(bool minimized) {
    if (minimized) {
        // The other windows leave the screen with the main window. They are
        // taken off it rather than minimised: they have no task-bar entry to
        // come back from, and some window managers refuse to minimise such
        // windows at all.
        impl_->hiddenWithProgram.clear();
        impl_->activeBeforeMinimize = zorder_.empty() ? nullptr : zorder_.front()->Handle();
        for (int i = 0; i < ComponentCount(); ++i) {
            auto* form = dynamic_cast<TForm*>(Components(i));
            QWidget* window = form ? form->Handle() : nullptr;
            if (!window || form == mainForm_ || !window->isVisible()) continue;
            impl_->hiddenWithProgram.emplace_back(window);
            window->hide();
        }
        return;
    }
    const auto hidden = std::move(impl_->hiddenWithProgram);
    impl_->hiddenWithProgram.clear();
    // A window the user had minimised on its own comes back too: with no
    // task-bar entry of its own, this is its way back.
    for (const QPointer<QWidget>& window : hidden)
        if (window && window->isHidden()) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
        }
    // The window that was active before comes back on top, as it was.
    if (QWidget* active = impl_->activeBeforeMinimize; active && active->isVisible()) {
        active->raise();
        active->activateWindow();
    }
    impl_->activeBeforeMinimize = nullptr;
}

QWidget* TApplication::ModalBox() const noexcept { return impl_->modalBox; }

void TApplication::ReturnToModalBox() {
    if (!impl_->modalBox || impl_->returnQueued) return;
    // After the activation that asked for it has been handled.
    impl_->returnQueued = true;
    QMetaObject::invokeMethod(
        &impl_->app,
        [this] {
            impl_->returnQueued = false;
            QWidget* box = impl_->modalBox;
            if (!box) return;
            if (QWidget* owner = impl_->modalOwner; owner && owner->isMinimized())
                owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
            if (box->isMinimized()) box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
            box->raise();
            box->activateWindow();
        },
        Qt::QueuedConnection);
}

void TApplication::SetDesktopIdentity(std::string_view desktopEntry, std::string_view windowClass) {
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(desktopEntry.data(), static_cast<qsizetype>(desktopEntry.size())));
    const QString className =
        QString::fromUtf8(windowClass.data(), static_cast<qsizetype>(windowClass.size()));
    x11::SetWindowClass({className.toLower().toStdString(), className.toStdString()});
}

void TApplication::FormDestroyed(TForm* form) noexcept {
    std::erase(zorder_, form);
    if (mainForm_ == form) mainForm_ = nullptr;
}

std::vector<TForm*> TApplication::ZOrder() const {
    std::vector<TForm*> visible;
    for (TForm* form : zorder_)
        if (form->Visible()) visible.push_back(form);
    return visible;
}

void TApplication::HandleException(std::exception_ptr fault) noexcept {
    try {
        ShowException(runtime::DescribeFault(fault).message);
    } catch (...) {
        // The report itself failed; the program goes on regardless.
    }
}

void TApplication::ShowException(std::string_view message) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    const TMessageBoxRequest request{runtime::ErrorReportText(message), title_, true};

    // Modal for the whole program: exactly the windows disabled here are
    // enabled again afterwards.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
    std::vector<QPointer<QWidget>> disabled;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(Components(i));
        if (!form || !form->Handle()) continue;
        QWidget* window = form->Handle();
        if (window->isVisible() && window->isEnabled()) disabled.emplace_back(window);
    }
    for (auto& window : disabled) window->setEnabled(false);

    bool restored = false;
    impl_->restoreAfterBox = [&] {
        if (!std::exchange(restored, true))
            for (auto& window : disabled)
                if (window) window->setEnabled(true);
        if (active) {
            active->activateWindow();
            if (focus && focus->window() == active) focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    };
    try {
        ShowMessageBox(request);
    } catch (...) {
    }
    // Asked again once the box has gone, for window systems that took the
    // activation away from the window when the box left.
    impl_->restoreAfterBox();
    impl_->restoreAfterBox = nullptr;
}

void TApplication::ShowMessageBox(const TMessageBoxRequest& request) {
    if (messageBoxHook_) {
        messageBoxHook_(request);
        return;
    }
    ErrorBox box(FromUtf8(request.caption), FromUtf8(request.text), request.errorIcon);
    // The box belongs to the window the user was working in: it stays above
    // that window and goes with it when it is minimised. It has no parent
    // widget, since its parent would be disabled with the others.
    QWidget* owner = QApplication::activeWindow();
    if (!FormOf(owner)) owner = mainForm_ && mainForm_->Visible() ? mainForm_->Handle() : nullptr;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) box.setScreen(screen);
    box.FitInto(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    if (owner) {
        box.winId();
        box.windowHandle()->setTransientParent(owner->windowHandle());
        // Over that window, as a user expects, and wholly on its screen.
        QRect place(QPoint(), box.size());
        place.moveCenter(owner->frameGeometry().center());
        if (screen) {
            const QRect area = screen->availableGeometry();
            place.moveRight(std::min(place.right(), area.right()));
            place.moveBottom(std::min(place.bottom(), area.bottom()));
            place.moveLeft(std::max(place.left(), area.left()));
            place.moveTop(std::max(place.top(), area.top()));
        }
        box.move(place.topLeft());
    }
    // The window that was active is asked to take the activation back just
    // before the box leaves the screen: some window managers would hand it
    // to a window of their own choice once the box has gone, and then turn
    // the program's later request down as older than their choice.
    box.SetDismissing([this] {
        if (impl_->restoreAfterBox) impl_->restoreAfterBox();
    });
    impl_->modalBox = &box;
    impl_->modalOwner = owner;
    try {
        box.exec();
    } catch (...) {
        impl_->modalBox = nullptr;
        throw;
    }
    impl_->modalBox = nullptr;
    impl_->modalOwner = nullptr;
}

void TApplication::ShowFatalError(std::exception_ptr fault) noexcept {
    try {
        const runtime::FaultDescription described = runtime::DescribeFault(fault);
        const std::string module =
            QFileInfo(QString::fromStdString(ExecutablePath())).fileName().toStdString();
        ShowMessageBox({runtime::FatalErrorText(described.className, module, described.message),
                        "Application Error", true});
    } catch (...) {
    }
}

}  // namespace vcl
