/*
 * Keeps a window's postponed font, text and sizing work as closures and runs it later in a fixed
 * order. A control reaches its batch by climbing the chain of owners until one is a registered
 * window. Notes gather in one entry per control; Finish takes the state from Waiting through
 * Applying to Done, running fonts until a pass finds none, then texts and sizings. Abandon goes to
 * Done without running what was noted.
 */
#include "vcl/deferred_font_work.h"

#include <algorithm>
#include <utility>

#include "vcl/component.h"
#include "vcl/controls.h"

namespace vcl {

namespace {

// Every window's batch, for its controls to find without knowing the window.
std::vector<TDeferredFontWork*>& Batches() {
    static std::vector<TDeferredFontWork*> batches;
    return batches;
}

}  // namespace

TDeferredFontWork::TDeferredFontWork(const TComponent& window) : window_(&window) {
    Batches().push_back(this);
}

TDeferredFontWork::~TDeferredFontWork() { std::erase(Batches(), this); }

TDeferredFontWork* TDeferredFontWork::Of(const TControl& control) {
    // The control itself is tried first, then its owners upward, so with one window inside another
    // the nearest batch wins.
    for (const TComponent* component = &control; component; component = component->Owner())
        for (TDeferredFontWork* batch : Batches())
            if (batch->window_ == component) return batch;
    return nullptr;
}

TDeferredFontWork* TDeferredFontWork::WaitingFor(const TControl& control) {
    TDeferredFontWork* batch = Of(control);
    return batch && batch->Waits() ? batch : nullptr;
}

// The reference points into noted_, where a later new entry may move the elements, so callers fill
// it in at once and don't keep it.
TDeferredFontWork::Noted& TDeferredFontWork::Entry(const TControl* control) {
    const auto found = std::find_if(noted_.begin(), noted_.end(),
                                    [control](const Noted& n) { return n.control == control; });
    if (found != noted_.end()) return *found;
    noted_.push_back(Noted{control, {}, {}, {}, {}});
    return noted_.back();
}

void TDeferredFontWork::NoteFont(TControl* control, std::function<void()> work) {
    Entry(control).font = std::move(work);
}

void TDeferredFontWork::NoteSizing(TControl* control, std::function<void()> work) {
    Entry(control).sizing = std::move(work);
}

void TDeferredFontWork::NoteText(TControl* control, std::string_view text,
                                 std::function<void(std::string_view)> put) {
    Noted& noted = Entry(control);
    noted.text = std::string(text);
    noted.putText = std::move(put);
}

const std::string* TDeferredFontWork::NotedText(const TControl* control) const noexcept {
    for (const Noted& noted : noted_)
        if (noted.control == control && noted.text) return &*noted.text;
    return nullptr;
}

void TDeferredFontWork::DropSizing(const TControl* control) noexcept {
    for (Noted& noted : noted_)
        if (noted.control == control) noted.sizing = nullptr;
}

void TDeferredFontWork::Forget(const TControl* control) noexcept {
    // Left in place, emptied: Finish may be walking the list.
    for (Noted& noted : noted_)
        if (noted.control == control) noted = Noted{nullptr, {}, {}, {}, {}};
}

bool TDeferredFontWork::NoteMenuBar() noexcept {
    if (!untilShown_) return false;
    menuBarWaits_ = true;
    return true;
}

bool TDeferredFontWork::TakeMenuBar() noexcept { return std::exchange(menuBarWaits_, false); }

bool TDeferredFontWork::Finish() {
    // A call made from inside a font's work finds Applying and is turned away here, so the passes
    // don't nest.
    if (state_ != TState::Waiting) return false;
    // A font applied may note its children's fonts; they are applied in the
    // same pass or the next.
    state_ = TState::Applying;
    for (bool again = true; again;) {
        again = false;
        // Walked by index, since work() may append to noted_ and invalidate iterators. With
        // entries 0 and 1, a font noted by 1 for a new control lands at 2 and runs in this pass;
        // one noted for 0 waits for the next.
        for (std::size_t i = 0; i < noted_.size(); ++i) {
            if (!noted_[i].font) continue;
            // Taken out before the call: a new font the work notes for the same control is kept,
            // and Forget can't destroy the function while it runs.
            const std::function<void()> work = std::exchange(noted_[i].font, nullptr);
            work();
            again = true;
        }
    }
    // From here WaitingFor gives none, so a text or sizing that asks it is carried out instead of
    // noted again.
    state_ = TState::Done;
    for (std::size_t i = 0; i < noted_.size(); ++i) {
        if (const auto put = std::exchange(noted_[i].putText, nullptr)) {
            // Moved to a local and reset first, so NotedText no longer reports the text while it
            // is being put.
            const std::string text = std::move(*noted_[i].text);
            noted_[i].text.reset();
            put(text);
        }
        if (const std::function<void()> work = std::exchange(noted_[i].sizing, nullptr)) work();
    }
    noted_.clear();
    // menuBarWaits_ stays as it is, for TakeMenuBar to collect afterwards.
    untilShown_ = false;
    return true;
}

void TDeferredFontWork::Abandon() noexcept {
    state_ = TState::Done;
    noted_.clear();
}

}  // namespace vcl
