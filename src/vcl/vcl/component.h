#pragma once
// The owned object.

#include <string>
#include <vector>

#include "vcl/object.h"

namespace vcl {

// An object with an owner. The owner destroys what it owns when it is
// destroyed itself, last acquired first.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    std::string Name;

    TComponent* Owner() const noexcept { return owner_; }
    int ComponentCount() const noexcept { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }

  protected:
    // Destroys every owned component now, last acquired first.
    void DestroyComponents() noexcept;

  private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

}  // namespace vcl
