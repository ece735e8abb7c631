/*
 * Keeps the state of a control and relays it to a Qt widget that may not exist yet. Setters hand
 * their widget work to WithHandle, which runs it at once or queues it; HandleNeeded later makes
 * the widget and replays the queue, and until then getters answer from values kept in the control.
 * Colour and font changes travel down through the children that take them from their parent.
 * Parentage is separate from ownership: it places a control and passes on its looks, and the
 * destructors undo the link from either side.
 */
#include "vcl/controls.h"

#include <QAccessible>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "vcl/accessible_controls.h"
#include "vcl/deferred_font_work.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/fault_guard.h"
#include "vcl/layout.h"

namespace vcl {

// --- TControl ---

TControl::TControl(TComponent* AOwner, QWidget* handle) : TComponent(AOwner), handle_(handle) {
    AttachHandle();
}

TControl::TControl(TComponent* AOwner, QWidget* (*makeHandle)())
    : TComponent(AOwner), handle_(nullptr), makeHandle_(makeHandle) {
    // Only a window that is hidden until shown lets its widgets wait: the
    // first show makes them (TForm::PrepareFonts).
    const TDeferredFontWork* work = TDeferredFontWork::Of(*this);
    if (!work || !work->WaitsUntilShown()) HandleNeeded();
}

void TControl::AttachHandle() {
    TagWidget(handle_, this);
    // A parent widget may take this one with it; forget it then.
    QObject::connect(handle_, &QObject::destroyed, [this] { handle_ = nullptr; });
}

QWidget* TControl::Handle() const {
    if (HandleWaits()) const_cast<TControl*>(this)->HandleNeeded();
    return handle_;
}

void TControl::HandleNeeded() {
    if (!HandleWaits()) return;
    // The maker is cleared before it is called, so HandleWaits is false from here on and a nested
    // call returns at once instead of making a second widget.
    handle_ = std::exchange(makeHandle_, nullptr)();
    AttachHandle();
    // What was done to the control meanwhile, in the order it was done.
    const auto ops = std::exchange(waitingOps_, {});
    // The queue was moved out first, so work an operation asks for in turn runs directly on the
    // new widget. The check is repeated because an operation may destroy the widget.
    for (const auto& op : ops)
        if (handle_) op(*handle_);
}

void TControl::WithHandle(std::function<void(QWidget&)> op) {
    if (handle_)
        op(*handle_);
    else if (makeHandle_)
        waitingOps_.push_back(std::move(op));
}

// The window's pending font work goes first, as it holds callbacks into this control. Deleting the
// widget also deletes the widgets inside it; the controls of those clear their own handles through
// the destroyed signal, so nothing is deleted twice.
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
        // The link comes before the inherited colour and font are applied, since both are looked
        // up through the parent.
        parent_->InsertControl(this);
        // Into the parent's client area as it is when the widget is made: the
        // parent's widget may wait too.
        WithHandle([this](QWidget& w) {
            if (parent_) w.setParent(parent_->ClientHandle());
        });
        ParentColorChanged();
        ParentFontChanged();
        BoundsChanged();
        shownWhileWaiting_ = true;
        // Qt hides a widget when its parent changes, so it has to be shown again, here after its
        // colour, font and bounds are set.
        WithHandle([](QWidget& w) { w.show(); });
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
    // A negative size reaches the widget as 0, while Width and Height still return the value
    // given: a width of -5 shows as 0 and reads back as -5.
    WithHandle([bounds = QRect(left_, top_, std::max(width_, 0), std::max(height_, 0))](
                   QWidget& w) { w.setGeometry(bounds); });
}

TColor TControl::Color() const noexcept {
    // The search climbs until it meets a control with a colour of its own or one without a parent,
    // whose color_ then counts even if it was never set.
    if (parentColor_ && parent_) return parent_->Color();
    return color_;
}

void TControl::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    ColorChanged();
}

void TControl::ColorChanged() {
    // The colour is resolved now, not when the operation runs; a later change while the widget
    // waits queues another operation that overrides this one.
    WithHandle([color = ToQColor(Color())](QWidget& w) {
        QPalette palette = w.palette();
        palette.setColor(QPalette::Window, color);
        w.setPalette(palette);
    });
    // A child with its own colour ignores the call, so the change stops there and does not reach
    // that child's children.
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
    WithHandle([font = ToQFont(Font()), color = ToQColor(Font().Color)](QWidget& w) {
        w.setFont(font);
        QPalette palette = w.palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        palette.setColor(QPalette::ButtonText, color);
        w.setPalette(palette);
    });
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
    // While the noted work is being applied, a font change is only noted; the sizing and the walk
    // through the children below are left out.
    if (work->State() == TDeferredFontWork::TState::Applying) return;
    // What FontChanged would have set off: this control's sizing and its
    // children's font changes, noted in the same order.
    AdjustSize();
    if (auto* win = dynamic_cast<TWinControl*>(this))
        for (TControl* child : win->Controls()) child->ParentFontChanged();
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    WithHandle([cursor](QWidget& w) {
        if (cursor == crDefault)
            w.unsetCursor();
        else
            w.setCursor(ToCursorShape(cursor));
    });
}

bool TControl::Visible() const {
    if (HandleWaits()) return parent_ && shownWhileWaiting_;
    // isHidden tells whether the widget itself was hidden, so a shown control counts as visible
    // even while its window is not on the screen.
    return handle_ && !handle_->isHidden();
}

void TControl::SetVisible(bool visible) {
    // Shown without a parent it would be a window of its own.
    if (!parent_) HandleNeeded();
    shownWhileWaiting_ = visible;
    WithHandle([visible](QWidget& w) { w.setVisible(visible); });
}

bool TControl::Enabled() const {
    // Gives the answer the widget would: Qt reports a widget as disabled when a parent is, so the
    // parents are asked here too.
    if (HandleWaits()) return enabledWhileWaiting_ && (!parent_ || parent_->Enabled());
    return handle_ && handle_->isEnabled();
}

void TControl::SetEnabled(bool enabled) {
    enabledWhileWaiting_ = enabled;
    WithHandle([enabled](QWidget& w) { w.setEnabled(enabled); });
}

std::string TControl::Text() const {
    if (HandleWaits()) return textWhileWaiting_;
    return GetText();
}

void TControl::SetText(std::string_view text) {
    // Kept for Text to return while the widget waits; PutText separately passes the text towards
    // the widget.
    if (HandleWaits()) textWhileWaiting_ = text;
    PutText(text);
    if (AnnounceChanges) QueueAnnouncement(*this);
}

void TControl::Click() { RunHandler(OnClick, this); }

// The order matters. The font comes before the bounds because it may set off a sizing, which
// SetBounds then replaces with the row's own numbers. AnnounceChanges comes last so that, on a
// control where it is still off, the layout's text is not announced as a change. Empty texts in
// the row leave the present values alone.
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
    if (HandleWaits()) return nameWhileWaiting_;
    return handle_ ? handle_->accessibleName().toStdString() : std::string();
}

void TControl::SetAccessibleName(std::string_view name) {
    if (HandleWaits()) nameWhileWaiting_ = name;
    WithHandle([name = FromUtf8(name)](QWidget& w) { w.setAccessibleName(name); });
}

std::string TControl::AccessibleDescription() const {
    if (HandleWaits()) return descriptionWhileWaiting_;
    return handle_ ? handle_->accessibleDescription().toStdString() : std::string();
}

void TControl::SetAccessibleDescription(std::string_view description) {
    if (HandleWaits()) descriptionWhileWaiting_ = description;
    WithHandle([description = FromUtf8(description)](QWidget& w) {
        w.setAccessibleDescription(description);
    });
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

TWinControl::TWinControl(TComponent* AOwner, QWidget* (*makeHandle)(), TTabStop tabStop)
    : TControl(AOwner, makeHandle), tabStop_(tabStop == TTabStop::Yes) {
    SetTabStop(tabStop_);
}

TWinControl::~TWinControl() {
    // Runs before the TControl part is destroyed. Children may outlive their parent, as their
    // owner frees them, and would otherwise call RemoveControl on a dead parent from their own
    // destructors.
    for (TControl* child : controls_) child->parent_ = nullptr;
}

void TWinControl::ApplyLayout(const TControlSpec& row) {
    TControl::ApplyLayout(row);
    TabOrder = row.tabOrder;
}

void TWinControl::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    WithHandle(
        [tabStop](QWidget& w) { w.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus); });
}

void TWinControl::InsertControl(TControl* control) { controls_.push_back(control); }

void TWinControl::RemoveControl(TControl* control) noexcept { std::erase(controls_, control); }

bool TWinControl::CanFocus() const {
    const QWidget* w = Handle();
    // Visibility is judged relative to the window, so the answer also holds before the window is
    // shown. Asking makes a waiting widget.
    return w && w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(w->window()) && w->isEnabled();
}

// Checks for the widget first, so that merely asking does not make one that waits; such a control
// cannot have the focus.
bool TWinControl::Focused() const { return HandleAllocated() && Handle()->hasFocus(); }

void TWinControl::SetFocus() {
    if (Handle()) Handle()->setFocus(Qt::OtherFocusReason);
}

std::vector<TWinControl*> TWinControl::TabList() const {
    std::vector<TWinControl*> list;
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child); win && win->TabOrder >= 0)
            list.push_back(win);
    // Stable, so equal positions keep the order of insertion: children with TabOrder 2, -1, 0, 2
    // come out as the third, the first and the fourth.
    std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
        return a->TabOrder < b->TabOrder;
    });
    return list;
}

std::vector<TWinControl*> TWinControl::TabChain() const {
    std::vector<TWinControl*> chain;
    // A container without a tab position is missing from TabList, and everything inside it is
    // therefore missing from the chain.
    for (TWinControl* child : TabList()) {
        chain.push_back(child);
        const auto inner = child->TabChain();
        chain.insert(chain.end(), inner.begin(), inner.end());
    }
    return chain;
}

void TWinControl::WhenHandleMade(std::function<void(QWidget&)> op) { WithHandle(std::move(op)); }

void TWinControl::SelectNext(TWinControl* current, TTabDirection direction,
                             TFocusCandidates candidates) {
    const bool forward = direction == TTabDirection::Forward;
    const auto list = TabList();
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    if (n == 0) return;
    std::ptrdiff_t at = std::find(list.begin(), list.end(), current) - list.begin();
    // If `current` is not in the list, start just outside the end the search comes from: forward
    // from n - 1 tries index 0 first, backward from 0 tries n - 1 first.
    if (at == n) at = forward ? n - 1 : 0;
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        // Adding n before the second remainder keeps the index from going negative: with n = 4,
        // one step back from 0 gives -1, then 3. The last step, n, comes back to the starting
        // place, so `current` is tried again only after all the others.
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
