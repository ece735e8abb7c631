#include "vcl/controls.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "vcl/accessible_controls.h"
#include "vcl/deferred_font_work.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/fault_guard.h"
#include "vcl/layout.h"

namespace vcl {

// --- TControl ---

TControl::TControl(TComponent* AOwner, QWidget* handle) : TComponent(AOwner), handle_(handle) {
    TagWidget(handle_, this);
    // A parent widget may take this one with it; forget it then.
    QObject::connect(handle_, &QObject::destroyed, [this] { handle_ = nullptr; });
}

TControl::~TControl() {
    if (TDeferredFontWork* work = TDeferredFontWork::WaitingFor(*this)) work->Forget(this);
    if (parent_) parent_->RemoveControl(this);
    delete handle_;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(this);
        handle_->setParent(parent_->ClientHandle());
        ParentColorChanged();
        ParentFontChanged();
        BoundsChanged();
        handle_->show();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Explicit bounds replace whatever an earlier sizing gave.
    if (TDeferredFontWork* work = TDeferredFontWork::Of(*this)) work->DropSizing(this);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
}

void TControl::BoundsChanged() {
    if (handle_) handle_->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
}

TColor TControl::Color() const noexcept {
    if (parentColor_ && parent_) return parent_->Color();
    return color_;
}

void TControl::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    ColorChanged();
}

void TControl::ColorChanged() {
    if (!handle_) return;
    QPalette palette = handle_->palette();
    palette.setColor(QPalette::Window, ToQColor(Color()));
    handle_->setPalette(palette);
    if (auto* win = dynamic_cast<TWinControl*>(this))
        for (TControl* child : win->Controls()) child->ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (parentColor_) ColorChanged();
}

const TFont& TControl::Font() const noexcept {
    if (parentFont_ && parent_) return parent_->Font();
    return font_;
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    parentFont_ = false;
    ApplyFont();
}

void TControl::FontChanged() {
    if (!handle_) return;
    handle_->setFont(ToQFont(Font()));
    QPalette palette = handle_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(Font().Color));
    palette.setColor(QPalette::Text, ToQColor(Font().Color));
    palette.setColor(QPalette::ButtonText, ToQColor(Font().Color));
    handle_->setPalette(palette);
    if (auto* win = dynamic_cast<TWinControl*>(this))
        for (TControl* child : win->Controls()) child->ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (parentFont_) ApplyFont();
}

void TControl::ApplyFont() {
    // While the window's font work waits, the font is noted with it.
    TDeferredFontWork* work = TDeferredFontWork::WaitingFor(*this);
    if (!work) {
        FontChanged();
        return;
    }
    work->NoteFont(this, [this] { FontChanged(); });
    if (work->State() == TDeferredFontWork::TState::Applying) return;
    // What FontChanged would have set off: this control's sizing and its
    // children's font changes, noted in the same order.
    AdjustSize();
    if (auto* win = dynamic_cast<TWinControl*>(this))
        for (TControl* child : win->Controls()) child->ParentFontChanged();
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (!handle_) return;
    if (cursor == crDefault)
        handle_->unsetCursor();
    else
        handle_->setCursor(ToCursorShape(cursor));
}

bool TControl::Visible() const { return handle_ && !handle_->isHidden(); }

void TControl::SetVisible(bool visible) {
    if (handle_) handle_->setVisible(visible);
}

bool TControl::Enabled() const { return handle_ && handle_->isEnabled(); }

void TControl::SetEnabled(bool enabled) {
    if (handle_) handle_->setEnabled(enabled);
}

std::string TControl::Text() const { return GetText(); }

void TControl::SetText(std::string_view text) {
    PutText(text);
    if (AnnounceChanges) QueueAnnouncement(*this);
}

void TControl::Click() { RunHandler(OnClick, this); }

void TControl::ApplyLayout(const TControlSpec& row) {
    if (row.color) SetColor(*row.color);
    if (row.font)
        SetFont(
            TFont{std::string(row.font->name), row.font->height, row.font->style, clWindowText});
    SetBounds(row.left, row.top, row.width, row.height);
    if (!row.text.empty()) SetText(row.text);
    if (row.cursor != crDefault) SetCursor(row.cursor);
    if (!row.accessibleName.empty()) SetAccessibleName(row.accessibleName);
    if (!row.accessibleDescription.empty()) SetAccessibleDescription(row.accessibleDescription);
    SetAccessibleRole(row.accessibleRole);
    AnnounceChanges = row.announceChanges;
}

std::string TControl::AccessibleName() const {
    return handle_ ? handle_->accessibleName().toStdString() : std::string();
}

void TControl::SetAccessibleName(std::string_view name) {
    if (handle_) handle_->setAccessibleName(FromUtf8(name));
}

std::string TControl::AccessibleDescription() const {
    return handle_ ? handle_->accessibleDescription().toStdString() : std::string();
}

void TControl::SetAccessibleDescription(std::string_view description) {
    if (handle_) handle_->setAccessibleDescription(FromUtf8(description));
}

void TControl::SetAccessibleRole(TAccessibleRole role) {
    if (role == accessibleRole_) return;
    accessibleRole_ = role;
    // Qt keeps the accessible object it once made for a widget, often while
    // the widget is still being set up; have it made anew in the new role.
    if (!handle_) return;
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(handle_))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// --- TWinControl ---

TWinControl::TWinControl(TComponent* AOwner, QWidget* handle, TTabStop tabStop)
    : TControl(AOwner, handle), tabStop_(tabStop == TTabStop::Yes) {
    SetTabStop(tabStop_);
}

TWinControl::~TWinControl() {
    for (TControl* child : controls_) child->parent_ = nullptr;
}

void TWinControl::ApplyLayout(const TControlSpec& row) {
    TControl::ApplyLayout(row);
    TabOrder = row.tabOrder;
}

void TWinControl::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    if (Handle()) Handle()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

void TWinControl::InsertControl(TControl* control) { controls_.push_back(control); }

void TWinControl::RemoveControl(TControl* control) noexcept { std::erase(controls_, control); }

bool TWinControl::CanFocus() const {
    const QWidget* w = Handle();
    return w && w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(w->window()) && w->isEnabled();
}

bool TWinControl::Focused() const { return Handle() && Handle()->hasFocus(); }

void TWinControl::SetFocus() {
    if (Handle()) Handle()->setFocus(Qt::OtherFocusReason);
}

std::vector<TWinControl*> TWinControl::TabList() const {
    std::vector<TWinControl*> list;
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child); win && win->TabOrder >= 0)
            list.push_back(win);
    std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
        return a->TabOrder < b->TabOrder;
    });
    return list;
}

std::vector<TWinControl*> TWinControl::TabChain() const {
    std::vector<TWinControl*> chain;
    for (TWinControl* child : TabList()) {
        chain.push_back(child);
        const auto inner = child->TabChain();
        chain.insert(chain.end(), inner.begin(), inner.end());
    }
    return chain;
}

void TWinControl::SelectNext(TWinControl* current, TTabDirection direction,
                             TFocusCandidates candidates) {
    const bool forward = direction == TTabDirection::Forward;
    const auto list = TabList();
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    if (n == 0) return;
    std::ptrdiff_t at = std::find(list.begin(), list.end(), current) - list.begin();
    if (at == n) at = forward ? n - 1 : 0;
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        const std::ptrdiff_t i = ((forward ? at + step : at - step) % n + n) % n;
        TWinControl* candidate = list[static_cast<size_t>(i)];
        if (candidate->CanFocus() &&
            (candidates == TFocusCandidates::AnyFocusable || candidate->TabStop())) {
            candidate->Handle()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace vcl
