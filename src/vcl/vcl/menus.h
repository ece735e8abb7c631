#pragma once
// Main menus: a tree of captioned items shown in a window's menu bar, each
// item with its automatic access key.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/component.h"
#include "vcl/types.h"

class QMenuBar;

namespace vcl {

class TMainMenu;
class TForm;

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const noexcept { return caption_; }
    void SetCaption(std::string_view caption);

    // The items of the list this item opens, in order.
    int Count() const noexcept { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    // Appends `item`, taking it from the list it was in.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const noexcept { return parent_; }

    // The access key the item gets among the items of its level ('A'..'Z',
    // '0'..'9'), 0 when none is left for it.
    char AccessKey() const;

    TNotifyEvent OnClick;
    // Runs OnClick inside the fault guard.
    void Click();

  private:
    friend class TMainMenu;
    TMainMenu* Menu() const noexcept;
    void Changed();

    std::string caption_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    TMainMenu* menuOfRoot_ = nullptr;  // set on a menu's root item only
};

// The menu a window shows in its menu bar. Its root item holds the items
// of the bar itself.
class TMainMenu : public TComponent {
  public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    TMenuItem* Items() const noexcept { return root_.get(); }

    // The window that shows it, if any.
    TForm* Window() const noexcept { return form_; }

    // For the window: shows the items in `bar` (none: not yet, the window
    // makes its strip later), or nowhere. A menu destroyed while attached
    // calls `forget` so that the window lets go of it.
    void AttachTo(TForm* form, QMenuBar* bar, std::function<void()> forget);
    void Detach();

  private:
    friend class TMenuItem;
    // Builds the window system's menus anew from the item tree.
    void Rebuild();

    std::unique_ptr<TMenuItem> root_;
    TForm* form_ = nullptr;
    std::function<void()> forget_;
    struct Shown;
    std::unique_ptr<Shown> shown_;
};

}  // namespace vcl
