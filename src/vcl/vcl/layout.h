#pragma once
// Layout descriptions: what a window creates, where, with which texts,
// colours, fonts, pictures and handlers. A window states its layout as a
// table and names its fields and handlers; the loader does the rest.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/faults.h"
#include "vcl/controls.h"
#include "vcl/types.h"

namespace vcl {

struct TFontSpec {
    std::string_view name = {};
    int height = -11;
    TFontStyles style = 0;
};

enum class TPictureFormat { None, Bitmap, Jpeg };

struct TPictureSpec {
    TPictureFormat format = TPictureFormat::None;
    std::span<const unsigned char> (*data)() = nullptr;
};

struct TControlSpec {
    std::string_view name = {};
    std::string_view className = {};  // "TLabel", "TButton", ...
    std::string_view parent = {};     // empty: the window itself
    int left = 0, top = 0, width = 0, height = 0;
    std::string_view text = {};
    std::optional<TColor> color = {};  // unset: the parent's colour
    int tabOrder = -1;                 // unset: no place in the tab order
    std::optional<TFontSpec> font = {};
    TCursor cursor = crDefault;
    std::string_view onClick = {};
    TPictureSpec picture = {};
    bool transparent = false;
    TStaticBorderStyle borderStyle = sbsNone;  // static texts only
    // For screen readers; nothing on the screen changes.
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
    std::string_view focusControl = {};  // labels: the control the caption names
    TAccessibleRole accessibleRole = arAutomatic;
    bool announceChanges = false;
};

// One item of a window's main menu; parents come before their items.
struct TMenuItemSpec {
    std::string_view name = {};
    std::string_view parent = {};  // empty: on the menu bar
    std::string_view caption = {};
    std::string_view onClick = {};
};

struct TFormSpec {
    std::string_view caption = {};
    int left = 0, top = 0, width = 0, height = 0;  // outer: frame and title bar included
    TColor color = clBtnFace;
    TFontSpec font = {"MS Sans Serif", -11, 0};
    int pixelsPerInch = 96;
    int textHeight = 13;
    // The window has a menu bar, counted in its outer height.
    bool menuBar = false;
    std::span<const TControlSpec> controls = {};
    // The main menu shown in the menu bar (empty: none) and its items,
    // created after the controls.
    std::string_view menu = {};
    std::span<const TMenuItemSpec> menuItems = {};
};

// The names a window offers to its layout: fields to receive the created
// controls and handlers to bind.
class TBindings {
  public:
    template <class C>
    void Field(std::string_view name, C*& field) {
        fields_[std::string(name)] = [&field](TComponent* created) {
            field = dynamic_cast<C*>(created);
            return field != nullptr;
        };
    }
    void Event(std::string_view name, TNotifyEvent handler) {
        events_[std::string(name)] = std::move(handler);
    }

    // Stores `created` in the field called `name`. Throws EComponentError
    // when there is no such field or it holds another class.
    void BindField(std::string_view name, TComponent* created) const;
    // The handler called `name`; throws EComponentError when there is none.
    const TNotifyEvent& Handler(std::string_view name) const;

  private:
    std::map<std::string, std::function<bool(TComponent*)>, std::less<>> fields_;
    std::map<std::string, TNotifyEvent, std::less<>> events_;
};

// A layout that cannot be loaded, in one wording per cause:
//   Class not found: "TListBox"       Parent not found: "GroupBox9"
//   No field of its class for "Edit7"  Handler not found: "Edit7Click"
//   No caption or no control for "Label3" naming "Edit7"
class EComponentError : public runtime::Exception {
  public:
    using runtime::Exception::Exception;
    std::string_view ClassName() const noexcept override { return "EComponentError"; }

    static EComponentError ClassNotFound(std::string_view className);
    static EComponentError ParentNotFound(std::string_view parent);
    static EComponentError NoField(std::string_view name);
    static EComponentError HandlerNotFound(std::string_view handler);
};

// A control class a layout may name: how to make one and how it applies its
// part of a layout row (after its parent is set).
struct TControlClass {
    std::string_view name;
    TControl* (*create)(TComponent* owner);
    void (*apply)(TControl& control, const TControlSpec& row);
};

// The layer's control class called `className`; throws EComponentError when
// there is none.
const TControlClass& FindControlClass(std::string_view className);

}  // namespace vcl
