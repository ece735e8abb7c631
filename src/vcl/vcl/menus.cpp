/*
 * Keeps a tree of menu items and mirrors it in a Qt menu bar. A changed caption or list climbs
 * from its item to the root, whose link to the menu leads to Rebuild; that empties the bar and
 * fills it again from the whole tree. Items outside a menu's tree, and a menu without a bar,
 * change without showing anything. The Qt actions hold bare pointers to the items, so an item that
 * goes away must first leave the tree and thereby the bar.
 */
#include "vcl/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

#include "vcl/access_keys.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/fault_guard.h"

namespace vcl {

namespace {

QString MenuText(std::string_view caption, const TAccessKey& key) {
    return FromUtf8(MenuTextWithAccessKey(caption, key));
}

// Keys are shared out over a whole level at once, so one changed caption can move the keys of its
// neighbours. The result is indexed like the items.
std::vector<TAccessKey> KeysOfLevel(const TMenuItem& parent) {
    std::vector<std::string_view> captions;
    for (int i = 0; i < parent.Count(); ++i) captions.push_back(parent.Items(i)->Caption());
    return AutomaticAccessKeys(captions);
}

}  // namespace

// What the menu bar currently shows for this menu: the bar's own entries.
// Entries inside a drop-down list belong to that list and go with it.
struct TMainMenu::Shown {
    // These pointers turn null when Qt deletes the object, for instance a bar taking its children
    // with it; Clear relies on that.
    QPointer<QMenuBar> bar;
    std::vector<QPointer<QAction>> entries;
    std::vector<QPointer<QMenu>> lists;

    void Clear() {
        // Taken off the bar now, deleted later: one of them may be the
        // action whose click is running.
        for (auto& list : lists)
            if (list) {
                if (bar) bar->removeAction(list->menuAction());
                list->deleteLater();
            }
        for (auto& entry : entries)
            if (entry) {
                if (bar) bar->removeAction(entry);
                entry->deleteLater();
            }
        lists.clear();
        entries.clear();
    }

    // Only the bar's own entries are kept: those of a list go with it.
    enum class TLevel { Bar, List };

    void Fill(QWidget* container, const TMenuItem& level, TLevel where) {
        const std::vector<TAccessKey> keys = KeysOfLevel(level);
        for (int i = 0; i < level.Count(); ++i) {
            TMenuItem* item = level.Items(i);
            const QString text = MenuText(item->Caption(), keys[static_cast<size_t>(i)]);
            // An item with a list under it only opens that list: its Click is not connected.
            if (item->Count() > 0) {
                auto* list = new QMenu(text, container);
                container->addAction(list->menuAction());
                Fill(list, *item, TLevel::List);
                if (where == TLevel::Bar) lists.emplace_back(list);
            } else {
                auto* entry = new QAction(text, container);
                // The entry is also the context object, so the connection ends with it.
                QObject::connect(entry, &QAction::triggered, entry, [item] { item->Click(); });
                container->addAction(entry);
                if (where == TLevel::Bar) entries.emplace_back(entry);
            }
        }
    }
};

// --- TMenuItem ---

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    // The children are only unlinked, not deleted: the list does not own them.
    for (TMenuItem* child : items_) child->parent_ = nullptr;
    items_.clear();
    if (parent_) parent_->Remove(this);
}

void TMenuItem::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    Changed();
}

void TMenuItem::Add(TMenuItem* item) {
    if (!item || item == this) return;
    // Also applies when the item is already in this list, which moves it to the end.
    if (item->parent_) item->parent_->Remove(item);
    item->parent_ = this;
    items_.push_back(item);
    Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
    if (std::erase(items_, item) == 0) return;
    item->parent_ = nullptr;
    Changed();
}

char TMenuItem::AccessKey() const {
    if (!parent_) return 0;
    // The search finds this item because Add and Remove change parent_ and items_ together.
    const auto at = std::find(parent_->items_.begin(), parent_->items_.end(), this);
    return KeysOfLevel(*parent_)[static_cast<size_t>(at - parent_->items_.begin())].key;
}

void TMenuItem::Click() { RunHandler(OnClick, this); }

TMainMenu* TMenuItem::Menu() const noexcept {
    const TMenuItem* item = this;
    while (item->parent_) item = item->parent_;
    return item->menuOfRoot_;
}

void TMenuItem::Changed() {
    if (TMainMenu* menu = Menu()) menu->Rebuild();
}

// --- TMainMenu ---

TMainMenu::TMainMenu(TComponent* AOwner)
    : TComponent(AOwner),
      root_(std::make_unique<TMenuItem>(nullptr)),
      shown_(std::make_unique<Shown>()) {
    root_->menuOfRoot_ = this;
}

TMainMenu::~TMainMenu() {
    if (form_) {
        // Taken out first because Detach drops the callback; called last, so the window finds the
        // menu already detached.
        const std::function<void()> forget = std::move(forget_);
        Detach();
        if (forget) forget();
    }
    // From here on a change to an item no longer finds this menu.
    root_->menuOfRoot_ = nullptr;
}

void TMainMenu::AttachTo(TForm* form, QMenuBar* bar, std::function<void()> forget) {
    // Empties the former bar; the former window's callback is dropped without being called.
    Detach();
    form_ = form;
    forget_ = std::move(forget);
    shown_->bar = bar;
    Rebuild();
}

void TMainMenu::Detach() {
    shown_->Clear();
    shown_->bar = nullptr;
    form_ = nullptr;
    forget_ = nullptr;
}

void TMainMenu::Rebuild() {
    shown_->Clear();
    if (shown_->bar) shown_->Fill(shown_->bar, *root_, Shown::TLevel::Bar);
}

}  // namespace vcl
