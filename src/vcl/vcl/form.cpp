#include "vcl/form.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "vcl/accessible_controls.h"
#include "vcl/application.h"
#include "vcl/desktop/desktop.h"
#include "vcl/detail/form_window.h"
#include "vcl/detail/menu_bar.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/layout_loader.h"
#include "vcl/menus.h"

namespace vcl {

namespace {

// A classic sizeable frame: 4 px of border on each side and a 19 px
// caption; a menu bar adds its own height (vcl/detail/menu_bar.h).
constexpr int kClassicBorder = 4;
constexpr int kClassicCaption = 19;

// Where no window manager draws frames the window system reports none (or,
// offscreen, a token one); the classic frame stands in then.
bool RealFramesAvailable() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The client area's scroll area. Its size is always the window's less the
// menu bar, never its hint; Qt's hint would measure the font, and showing
// the window lays the hint out, which would load the font system before
// the window is mapped.
class ClientScroller : public QScrollArea {
  public:
    QSize sizeHint() const override { return QAbstractScrollArea::sizeHint(); }
};

}  // namespace

TForm* FormOf(const QWidget* window) { return dynamic_cast<TForm*>(ControlOf(window)); }

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new FormWindow, TTabStop::No) {
    InstallAccessibility();
    if (Application && Application->SecondaryFontWorkWaits() && Application->MainForm())
        fontWork_.WaitUntilShown();
    QWidget* window = Handle();
    static_cast<FormWindow*>(window)->SetReports({
        .closing = [this] { Closing(); },
        .frameMaybeChanged = [this] { FrameMaybeChanged(); },
        .activated = [this] { Activated(); },
        .showing = [this](bool byProgram) { Showing(byProgram); },
        .minimisedChanged = [this](bool minimised) { MinimisedChanged(minimised); },
    });
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* scroller = new ClientScroller;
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
    if (Application) Application->Windows().FormDestroyed(this);
    fontWork_.Abandon();
    // Controls go before the window that holds their widgets.
    DestroyComponents();
}

QWidget* TForm::ClientHandle() const noexcept { return client_; }

QWidget* TForm::MenuBarHandle() const noexcept { return menuBar_; }

std::string TForm::GetText() const {
    return Handle() ? Handle()->windowTitle().toStdString() : std::string();
}

void TForm::PutText(std::string_view text) {
    if (Handle()) Handle()->setWindowTitle(FromUtf8(text));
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

void TForm::PrepareFonts() {
    fontWorkAfterMap_ = false;
    // The controls' work, then the scroll range over the sizes it gave, then
    // the menu bar strip.
    MakeWaitingHandles();
    if (!fontWork_.Finish()) return;
    UpdateScrollRange();
    if (fontWork_.TakeMenuBar()) {
        auto* bar = static_cast<QMenuBar*>(EnsureMenuBar());
        if (menu_) menu_->AttachTo(this, bar, [this] { menu_ = nullptr; });
        ArrangeReadingOrder(*this);
    }
}

void TForm::AddMenuBar() {
    if (!fontWork_.NoteMenuBar()) EnsureMenuBar();
}

void TForm::PrepareFontsAfterMap() {
    if (!fontWorkAfterMap_) return;
    // The map request leaves before the work, so that the window manager
    // frames the window meanwhile.
    desktop::Desktop().SendRequests();
    PrepareFonts();
    // The sizes it gave reach the scroll area's layout as posted requests:
    // taken now, before the loop first draws the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TForm::Show() {
    if (!fontWorkAfterMap_) PrepareFonts();
    QWidget* window = Handle();
    if (window->isHidden()) {
        // The control that had the focus when the window was closed has it
        // again, whatever the window system did with the hidden window.
        if (closedFocus_ && closedFocus_->Handle()) closedFocus_->Handle()->setFocus();
        window->show();
    }
    // The window system has the map request now; the loop has not drawn it.
    PrepareFontsAfterMap();
    if (Application) {
        Application->Windows().FormShown(this);
    } else {
        window->raise();
        window->activateWindow();
    }
}

void TForm::Hide() {
    if (!Handle()) return;
    Handle()->hide();
    if (Application) Application->Windows().FormHidden(this);
}

void TForm::Close() {
    if (Handle()) Handle()->close();
}

void TForm::Activated() {
    // First activation: the first tab stop takes the focus.
    if (!Handle()->focusWidget()) {
        for (TWinControl* control : TabChain())
            if (control->TabStop() && control->CanFocus()) {
                control->Handle()->setFocus(Qt::TabFocusReason);
                break;
            }
    }
    if (!Application) return;
    Application->Windows().FormActivated(this);
    // Every window is disabled while the error report is open; one that the
    // user activates anyway is wanted as much as one the desktop reports.
    Application->ErrorReport().WindowWanted(Handle(), desktop::TWanted::Focused);
}

void TForm::Showing(bool byProgram) {
    if (!fontWorkAfterMap_) PrepareFonts();
    // Before the window is mapped. Only the main window has a task-bar
    // entry; the others are ordinary top-level windows, so that any of them
    // can lie above the others and be minimised alone.
    // Only as the program shows it: a window coming back from the iconic
    // state is the manager's, and so are its properties; written over, they
    // would undo the manager's later changes (its attention state).
    if (!byProgram) return;
    const bool main = Application && Application->MainForm() == this;
    desktop::Desktop().PrepareToMap(
        Handle(), main ? desktop::TTaskBarEntry::Own : desktop::TTaskBarEntry::None);
    // On the workspace of the window the user works in: the most recently
    // active of the others on screen.
    if (!main && Application)
        for (TForm* other : Application->Windows().ZOrder())
            if (other != this) {
                desktop::Desktop().JoinWorkspaceOf(Handle(), other->Handle());
                break;
            }
}

void TForm::MinimisedChanged(bool minimised) {
    // The main window's state is the whole program's.
    if (!Application || Application->MainForm() != this) return;
    if (minimised)
        Application->Windows().MainWindowIconic();
    else
        Application->Windows().ProgramStateChanged(TProgramState::Restored);
}

void TForm::Closing() {
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    // The next window is chosen while this one is still there, and asked
    // to take the activation once the window manager has let go of this
    // one.
    const bool wasActive = Handle()->isActiveWindow();
    closedFocus_ = ActiveControl();
    if (Application && wasActive)
        Application->Windows().ActivateHighestBut(this, TWindowStack::TLeaving::BeingWithdrawn);
    Handle()->hide();
    if (Application) Application->Windows().FormHidden(this);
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

QWidget* TForm::EnsureMenuBar() {
    if (!menuBar_) {
        QMenuBar* bar = NewMenuBar();
        static_cast<QVBoxLayout*>(Handle()->layout())->insertWidget(0, bar);
        menuBar_ = bar;
    }
    return menuBar_;
}

TMainMenu* TForm::Menu() const noexcept { return menu_; }

void TForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_) return;
    TMainMenu* previous = menu_;
    menu_ = nullptr;
    if (previous) previous->Detach();
    if (!menu) return;
    if (!menuBar_ && fontWork_.NoteMenuBar()) {
        // The items are shown once the strip is made (PrepareFonts).
        if (TForm* other = menu->Window()) other->SetMenu(nullptr);
        menu_ = menu;
        menu->AttachTo(this, nullptr, [this] { menu_ = nullptr; });
        return;
    }
    auto* bar = static_cast<QMenuBar*>(EnsureMenuBar());
    if (TForm* other = menu->Window()) other->SetMenu(nullptr);
    menu_ = menu;
    menu->AttachTo(this, bar, [this] { menu_ = nullptr; });
}

void TForm::LoadLayout(const TFormSpec& formLayout, const TBindings& bindings) {
    // Controls change font and size several times while their rows are
    // applied; only the last of each counts. Noted here and done once at the
    // end, unless the window leaves it for later anyway.
    const bool prepareHere = !fontWork_.Waits();
    if (prepareHere) fontWork_.Wait();
    vcl::LoadLayout(*this, formLayout, bindings);
    if (!prepareHere) return;
    // The main window may measure its texts once its map request has gone:
    // its size never depends on them, and its controls are no windows of
    // their own, so the loop's first paint still shows them measured.
    const bool becomesMainWindow = Application && !Application->MainForm();
    if (becomesMainWindow && Application->MainFontWorkWaitsForMap() && fontWork_.Waits())
        fontWorkAfterMap_ = true;
    else
        PrepareFonts();
}

void TForm::MakeWaitingHandles() {
    std::vector<TControl*> controls;
    bool waiting = false;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(Components(i))) {
            waiting = waiting || control->HandleWaits();
            controls.push_back(control);
        }
    if (!waiting) return;
    for (TControl* control : controls) control->HandleNeeded();
    // A widget joins the end of its parent's children and of the window's
    // focus chain when it is placed; the late ones are put back in line.
    QWidget* previous = nullptr;
    for (TControl* control : controls) {
        QWidget* widget = control->Handle();
        if (!widget || !control->Parent()) continue;
        widget->raise();
        // Qt chains only widgets that take the focus.
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    if (std::exchange(tabOrderWaits_, false)) ChainTabOrder();
    ArrangeReadingOrder(*this);
}

void TForm::ChainTabOrder() {
    std::vector<QWidget*> chain;
    for (TWinControl* control : TabChain()) {
        if (control->HandleWaits()) {
            tabOrderWaits_ = true;
            return;
        }
    }
    for (TWinControl* control : TabChain())
        if (control->TabStop()) chain.push_back(control->Handle());
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace vcl
