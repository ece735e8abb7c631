/*
 * Builds a tree of ownership: an object enlists with its owner when made and is deleted along with
 * it.
 */
#include "vcl/component.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() noexcept {
    // The list is read afresh each turn, as a destructor may delete siblings, which then strike
    // themselves off it.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
}

}  // namespace vcl
