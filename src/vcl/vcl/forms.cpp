#include "vcl/forms.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "vcl/accessibility.h"
#include "vcl/form_window.h"
#include "vcl/qt_bridge.h"

namespace vcl {

namespace {

// A classic sizeable frame: 4 px of border on each side and a 19 px
// caption; a menu bar is 19 px more.
constexpr int kClassicBorder = 4;
constexpr int kClassicCaption = 19;
constexpr int kClassicMenuBar = 19;

// Where no window manager draws frames the window system reports none (or,
// offscreen, a token one); the classic frame stands in then.
bool RealFramesAvailable() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

FormWindow::FormWindow(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    form_->Closing();
}

void FormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // First activation: the first tab stop takes the focus.
        if (!focusWidget()) {
            for (TWinControl* control : form_->TabChain())
                if (control->TabStop() && control->CanFocus()) {
                    control->Handle()->setFocus(Qt::TabFocusReason);
                    break;
                }
        }
        if (Application) Application->FormActivated(form_);
    }
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) form_->FrameMaybeChanged();
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    form_->FrameMaybeChanged();
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    form_->FrameMaybeChanged();
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new FormWindow(this), false) {
    InstallAccessibility();
    QWidget* window = Handle();
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    scroller->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    scroller->viewport()->setBackgroundRole(QPalette::Window);
    scroller->setWidgetResizable(true);
    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    scroller->setWidget(client);
    column->addWidget(scroller);
    scroller_ = scroller;
    client_ = client;

    SetColor(clBtnFace);
    SetFont(TFont{});
}

TForm::~TForm() {
    if (Application) Application->FormDestroyed(this);
    // Controls go before the window that holds their widgets.
    DestroyComponents();
}

QWidget* TForm::ClientHandle() const noexcept { return client_; }

QWidget* TForm::MenuBarHandle() const noexcept { return menuBar_; }

std::string TForm::GetText() const {
    return Handle() ? Handle()->windowTitle().toStdString() : std::string();
}

void TForm::PutText(std::string_view text) {
    if (Handle())
        Handle()->setWindowTitle(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

TForm::Frame TForm::FrameExtent() const {
    if (frameFromWindowManager_) {
        const QMargins m = Handle()->windowHandle()->frameMargins();
        return {m.left(), m.top(), m.right(), m.bottom()};
    }
    return {kClassicBorder, kClassicBorder + kClassicCaption, kClassicBorder, kClassicBorder};
}

void TForm::ApplyOuterGeometry() {
    QWidget* window = Handle();
    if (!window) return;
    const Frame f = FrameExtent();
    window->move(Left(), Top());
    window->resize(std::max(Width() - f.left - f.right, 0),
                   std::max(Height() - f.top - f.bottom, 0));
}

void TForm::BoundsChanged() { ApplyOuterGeometry(); }

void TForm::FrameMaybeChanged() {
    if (frameFromWindowManager_ || !RealFramesAvailable()) return;
    // Resizing a minimised or maximised window would make it normal again;
    // wait until it is normal.
    if (Handle()->windowState() != Qt::WindowNoState) return;
    QWindow* native = Handle()->windowHandle();
    if (!native || native->frameMargins().isNull()) return;
    // The window manager's frame is known now: keep the outer size.
    frameFromWindowManager_ = true;
    ApplyOuterGeometry();
}

int TForm::ClientWidth() const { return Handle() ? Handle()->width() : 0; }

int TForm::ClientHeight() const {
    if (!Handle()) return 0;
    return Handle()->height() - (menuBar_ ? menuBar_->maximumHeight() : 0);
}

void TForm::ColorChanged() {
    TWinControl::ColorChanged();
    if (client_) {
        QPalette palette = client_->palette();
        palette.setColor(QPalette::Window, ToQColor(Color()));
        client_->setPalette(palette);
    }
}

void TForm::UpdateScrollRange() {
    int right = 0, bottom = 0;
    for (TControl* child : Controls()) {
        if (!child->Visible()) continue;
        right = std::max(right, child->Left() + child->Width());
        bottom = std::max(bottom, child->Top() + child->Height());
    }
    client_->setMinimumSize(right, bottom);
}

void TForm::BecomeSecondary() {
    // X11 window managers and task bars honour "transient for" only on
    // dialog-type windows; the frame keeps its minimise and maximise boxes.
    Handle()->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                             Qt::WindowCloseButtonHint);
    ApplyOuterGeometry();
}

void TForm::Show() {
    QWidget* window = Handle();
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (main && main != this && main->Handle()) {
        // Owned by the main window: no task-bar entry of its own.
        main->Handle()->winId();
        window->winId();
        window->windowHandle()->setTransientParent(main->Handle()->windowHandle());
    }
    if (window->isHidden()) window->show();
    window->raise();
    // A minimised window stays minimised.
    if (!(window->windowState() & Qt::WindowMinimized)) window->activateWindow();
    if (Application) Application->FormActivated(this);
}

void TForm::Hide() {
    if (Handle()) Handle()->hide();
}

void TForm::Close() {
    if (Handle()) Handle()->close();
}

void TForm::Closing() {
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    const bool wasActive = Handle()->isActiveWindow();
    Handle()->hide();
    if (Application) Application->FormHidden(this, wasActive);
}

bool TForm::Visible() const { return Handle() && Handle()->isVisible(); }

bool TForm::Active() const { return Handle() && Handle()->isActiveWindow(); }

TWindowState TForm::WindowState() const {
    const auto state = Handle()->windowState();
    if (state & Qt::WindowMinimized) return TWindowState::wsMinimized;
    if (state & Qt::WindowMaximized) return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    switch (state) {
        case TWindowState::wsMinimized:
            Handle()->setWindowState(Qt::WindowMinimized);
            break;
        case TWindowState::wsMaximized:
            Handle()->setWindowState(Qt::WindowMaximized);
            break;
        case TWindowState::wsNormal:
            Handle()->setWindowState(Qt::WindowNoState);
            break;
    }
}

TWinControl* TForm::ActiveControl() const {
    QWidget* focus = Handle() ? Handle()->focusWidget() : nullptr;
    return dynamic_cast<TWinControl*>(ControlOf(focus));
}

}  // namespace vcl
