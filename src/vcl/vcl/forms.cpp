#include "vcl/forms.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <map>

#include "vcl/detail/accessibility.h"
#include "vcl/detail/form_window.h"
#include "vcl/detail/menu_bar.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/menus.h"
#include "vcl/scaling.h"

namespace vcl {

namespace {

// A classic sizeable frame: 4 px of border on each side and a 19 px
// caption; a menu bar adds its own height (vcl/detail/menu_bar.h).
constexpr int kClassicBorder = 4;
constexpr int kClassicCaption = 19;

// Where no window manager draws frames the window system reports none (or,
// offscreen, a token one); the classic frame stands in then.
bool RealFramesAvailable() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new FormWindow(this), TTabStop::No) {
    InstallAccessibility();
    if (Application && Application->SecondaryFontWorkWaits() && Application->MainForm()) {
        fontWork_ = FontWork::Waiting;
        menuBarLater_ = true;
    }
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
    if (Application) Application->Windows().FormDestroyed(this);
    fontWork_ = FontWork::Done;
    waitingFontWork_.clear();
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

void TForm::NoteWaitingFontWork(TControl* control) {
    if (std::find(waitingFontWork_.begin(), waitingFontWork_.end(), control) ==
        waitingFontWork_.end())
        waitingFontWork_.push_back(control);
}

void TForm::ForgetWaitingFontWork(TControl* control) noexcept {
    std::erase(waitingFontWork_, control);
}

void TForm::PrepareFonts() {
    if (fontWork_ != FontWork::Waiting) return;
    // First every noted font, parents before their children as first noted;
    // then every noted sizing, now measured with the fonts in place; then the
    // scroll range over the sizes. Each step ends where doing the work at once
    // would have ended.
    fontWork_ = FontWork::Applying;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < waitingFontWork_.size(); ++i) {
            TControl* control = waitingFontWork_[i];
            if (!control->fontWaits_) continue;
            control->fontWaits_ = false;
            control->FontChanged();
            again = true;
        }
    }
    fontWork_ = FontWork::Done;
    const std::vector<TControl*> noted = std::move(waitingFontWork_);
    waitingFontWork_.clear();
    for (TControl* control : noted) {
        if (control->workWaits_) {
            control->workWaits_ = false;
            control->FinishWaitingWork();
        }
        if (control->sizeWaits_) {
            control->sizeWaits_ = false;
            control->AdjustSize();
        }
    }
    UpdateScrollRange();
    menuBarLater_ = false;
    if (menuBarWaits_) {
        menuBarWaits_ = false;
        auto* bar = static_cast<QMenuBar*>(EnsureMenuBar());
        if (menu_) menu_->AttachTo(this, bar);
        ArrangeReadingOrder(*this);
    }
}

void TForm::Show() {
    PrepareFonts();
    QWidget* window = Handle();
    if (window->isHidden()) {
        // The control that had the focus when the window was closed has it
        // again, whatever the window system did with the hidden window.
        if (closedFocus_ && closedFocus_->Handle()) closedFocus_->Handle()->setFocus();
        window->show();
    }
    window->raise();
    // A minimised window stays minimised.
    if (!(window->windowState() & Qt::WindowMinimized)) window->activateWindow();
    if (Application) Application->Windows().FormActivated(this);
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
    // The next window is asked to take the activation while this one is
    // still there: some window managers pick a window of their own once
    // the active one has gone and turn a later request down.
    const bool wasActive = Handle()->isActiveWindow();
    closedFocus_ = ActiveControl();
    if (Application && wasActive) Application->Windows().ActivateHighestBut(this);
    Handle()->hide();
    // Asked again once this window has gone, for window systems that take
    // the activation away with it.
    if (Application && wasActive) Application->Windows().ActivateHighestBut(this);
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
    if (menuBarLater_ && !menuBar_) {
        // The items are shown once the strip is made (PrepareFonts).
        if (menu->form_) menu->form_->SetMenu(nullptr);
        menu_ = menu;
        menuBarWaits_ = true;
        menu->AttachTo(this, nullptr);
        return;
    }
    auto* bar = static_cast<QMenuBar*>(EnsureMenuBar());
    if (menu->form_) menu->form_->SetMenu(nullptr);
    menu_ = menu;
    menu->AttachTo(this, bar);
}

// --- loading a layout ---

void TForm::LoadLayout(const TFormSpec& formLayout, const TBindings& bindings) {
    // Controls change font and size several times while their rows are
    // applied; only the last of each counts. Noted here and done once at the
    // end, unless the window leaves it for later anyway.
    const bool prepareHere = fontWork_ == FontWork::Done;
    if (prepareHere) fontWork_ = FontWork::Waiting;
    ApplyFormLayout(formLayout);
    LoadControls(formLayout.controls, bindings);
    LinkFocusControls(*this, formLayout.controls);
    LoadMenu(formLayout, bindings);
    ScaleLayout(formLayout);
    ChainTabOrder();
    ArrangeReadingOrder(*this);
    UpdateScrollRange();
    if (prepareHere) PrepareFonts();
}

void TForm::ApplyFormLayout(const TFormSpec& formLayout) {
    SetCaption(formLayout.caption);
    PixelsPerInch = formLayout.pixelsPerInch;
    TextHeight = formLayout.textHeight;
    SetColor(formLayout.color);
    SetFont(TFont{std::string(formLayout.font.name), formLayout.font.height, formLayout.font.style,
                  clWindowText});
    if (formLayout.menuBar) {
        if (menuBarLater_)
            menuBarWaits_ = true;
        else
            EnsureMenuBar();
    }
    SetBounds(formLayout.left, formLayout.top, formLayout.width, formLayout.height);
}

void TForm::LoadControls(std::span<const TControlSpec> rows, const TBindings& bindings) {
    std::map<std::string_view, TControl*> created;
    for (const TControlSpec& row : rows) {
        const TControlClass& kind = FindControlClass(row.className);
        TControl* control = kind.create(this);
        control->Name = std::string(row.name);
        created[row.name] = control;
        bindings.BindField(row.name, control);

        TWinControl* parent = this;
        if (!row.parent.empty()) {
            const auto found = created.find(row.parent);
            parent = found == created.end() ? nullptr : dynamic_cast<TWinControl*>(found->second);
            if (!parent) throw EComponentError::ParentNotFound(row.parent);
        }
        control->SetParent(parent);
        kind.apply(*control, row);
        if (!row.onClick.empty()) control->OnClick = bindings.Handler(row.onClick);
    }
}

void TForm::LoadMenu(const TFormSpec& formLayout, const TBindings& bindings) {
    if (formLayout.menu.empty()) return;
    auto* menu = new TMainMenu(this);
    menu->Name = std::string(formLayout.menu);
    bindings.BindField(formLayout.menu, menu);

    std::map<std::string_view, TMenuItem*> created;
    for (const TMenuItemSpec& row : formLayout.menuItems) {
        auto* item = new TMenuItem(this);
        item->Name = std::string(row.name);
        bindings.BindField(row.name, item);
        item->SetCaption(row.caption);

        TMenuItem* parent = menu->Items();
        if (!row.parent.empty()) {
            const auto found = created.find(row.parent);
            if (found == created.end()) throw EComponentError::ParentNotFound(row.parent);
            parent = found->second;
        }
        parent->Add(item);
        created.emplace(row.name, item);
        if (!row.onClick.empty()) item->OnClick = bindings.Handler(row.onClick);
    }
    SetMenu(menu);
}

void TForm::ScaleLayout(const TFormSpec& formLayout) {
    const int screenPpi = Handle()->logicalDpiY();
    if (screenPpi <= 0 || screenPpi == formLayout.pixelsPerInch) return;
    // Scaling measures fonts and reads sizes: they must be in place first.
    PrepareFonts();
    TFont font = Font();
    const int before = QFontMetrics(ToQFont(font)).height();
    font.Height = ScaleFontHeight(font.Height, screenPpi, formLayout.pixelsPerInch);
    SetFont(font);
    PixelsPerInch = screenPpi;
    // The stored text height belongs to the stored face; carry the change in
    // the substitute's height over to it.
    const int after = QFontMetrics(ToQFont(font)).height();
    const int newTextHeight =
        before > 0 ? MulDiv(after, formLayout.textHeight, before) : formLayout.textHeight;
    if (newTextHeight == formLayout.textHeight) return;
    const auto scale = [&](int value) {
        return MulDiv(value, newTextHeight, formLayout.textHeight);
    };
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Components(i));
        if (!control) continue;
        control->SetBounds(scale(control->Left()), scale(control->Top()), scale(control->Width()),
                           scale(control->Height()));
        if (!control->ParentFont()) {
            TFont own = control->Font();
            own.Height = scale(own.Height);
            control->SetFont(own);
        }
    }
    TextHeight = newTextHeight;
}

void TForm::ChainTabOrder() {
    std::vector<QWidget*> chain;
    for (TWinControl* control : TabChain())
        if (control->TabStop()) chain.push_back(control->Handle());
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace vcl
