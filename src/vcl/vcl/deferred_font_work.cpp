#include "vcl/deferred_font_work.h"

#include <algorithm>
#include <utility>

namespace vcl {

TDeferredFontWork::Noted& TDeferredFontWork::Entry(const TControl* control) {
    const auto found = std::find_if(noted_.begin(), noted_.end(),
                                    [control](const Noted& n) { return n.control == control; });
    if (found != noted_.end()) return *found;
    noted_.push_back(Noted{control, {}, {}, {}});
    return noted_.back();
}

void TDeferredFontWork::NoteFont(TControl* control, std::function<void()> work) {
    Entry(control).font = std::move(work);
}

void TDeferredFontWork::NoteSizing(TControl* control, std::function<void()> work) {
    Entry(control).sizing = std::move(work);
}

void TDeferredFontWork::NoteOtherWork(TControl* control, std::function<void()> work) {
    Entry(control).otherWork = std::move(work);
}

void TDeferredFontWork::DropSizing(const TControl* control) noexcept {
    for (Noted& noted : noted_)
        if (noted.control == control) noted.sizing = nullptr;
}

void TDeferredFontWork::Forget(const TControl* control) noexcept {
    // Left in place, emptied: Finish may be walking the list.
    for (Noted& noted : noted_)
        if (noted.control == control) noted = Noted{nullptr, {}, {}, {}};
}

bool TDeferredFontWork::NoteMenuBar() noexcept {
    if (!untilShown_) return false;
    menuBarWaits_ = true;
    return true;
}

bool TDeferredFontWork::TakeMenuBar() noexcept { return std::exchange(menuBarWaits_, false); }

bool TDeferredFontWork::Finish() {
    if (state_ != TState::Waiting) return false;
    // A font applied may note its children's fonts; they are applied in the
    // same pass or the next.
    state_ = TState::Applying;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < noted_.size(); ++i) {
            if (!noted_[i].font) continue;
            const std::function<void()> work = std::exchange(noted_[i].font, nullptr);
            work();
            again = true;
        }
    }
    state_ = TState::Done;
    for (std::size_t i = 0; i < noted_.size(); ++i) {
        if (const std::function<void()> work = std::exchange(noted_[i].otherWork, nullptr)) work();
        if (const std::function<void()> work = std::exchange(noted_[i].sizing, nullptr)) work();
    }
    noted_.clear();
    untilShown_ = false;
    return true;
}

void TDeferredFontWork::Abandon() noexcept {
    state_ = TState::Done;
    noted_.clear();
}

}  // namespace vcl
