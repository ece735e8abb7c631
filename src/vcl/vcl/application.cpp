#include "vcl/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QSessionManager>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>
#include <new>

#include "runtime/faults.h"
#include "runtime/regional.h"
#include "runtime/report.h"
#include "vcl/detail/icon_file.h"
#include "vcl/detail/palette.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/forms.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

// Room beside a message box's title for the frame's icon and buttons.
constexpr int kCaptionAllowance = 110;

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
    if (!mainForm_)
        mainForm_ = form;
    else
        form->BecomeSecondary();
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

void TApplication::Run() {
    if (terminated_) return;
    ShowMainForm();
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

void TApplication::FormHidden(TForm* form, bool wasActive) {
    if (!wasActive) return;
    for (TForm* other : zorder_) {
        if (other == form || !other->Visible() || !other->Enabled()) continue;
        other->Handle()->raise();
        other->Handle()->activateWindow();
        FormActivated(other);
        return;
    }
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

    try {
        ShowMessageBox(request);
    } catch (...) {
    }

    for (auto& window : disabled)
        if (window) window->setEnabled(true);
    if (active) {
        active->activateWindow();
        if (focus && focus->window() == active) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TApplication::ShowMessageBox(const TMessageBoxRequest& request) {
    if (messageBoxHook_) {
        messageBoxHook_(request);
        return;
    }
    QMessageBox box(request.errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon,
                    FromUtf8(request.caption), FromUtf8(request.text), QMessageBox::Ok);
    // The text is shown as it is, never interpreted as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Wide enough for its title, as a message box's caption is never cut.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
        grid->addItem(new QSpacerItem(titleWidth + kCaptionAllowance, 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (QWidget* active = QApplication::activeWindow()) {
        // Over the window the user was working in, as a user expects; the box
        // has no parent, since its parent would be disabled with the others.
        box.setScreen(active->screen());
        box.adjustSize();
        box.move(active->frameGeometry().center() - box.rect().center());
    }
    box.exec();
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
