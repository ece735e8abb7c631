/*
 * Turns the names written in a layout into things the loader can use: a class name into a way to
 * make and fill a control, a field name into a stored pointer, a handler name into the event to
 * bind. A lookup that finds nothing throws an EComponentError worded by the factories here, so
 * callers have no null to check.
 */
#include "vcl/layout.h"

#include <array>

#include "vcl/bit_btn.h"
#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/group_box.h"
#include "vcl/image.h"
#include "vcl/label.h"
#include "vcl/static_text.h"

namespace vcl {

namespace {

EComponentError Quoted(std::string_view what, std::string_view name) {
    std::string text(what);
    text += " \"";
    text += name;
    text += '"';
    return EComponentError(std::move(text));
}

template <class C>
constexpr TControlClass ControlClass(std::string_view name) {
    return {name, [](TComponent* owner) -> TControl* { return new C(owner); },
            [](TControl& control, const TControlSpec& row) {
                // Unchecked cast: pass only a control made by the create of this same entry.
                static_cast<C&>(control).ApplyLayout(row);
            }};
}

constexpr std::array kControlClasses{
    ControlClass<TLabel>("TLabel"),
    ControlClass<TButton>("TButton"),
    ControlClass<TEdit>("TEdit"),
    ControlClass<TGroupBox>("TGroupBox"),
    ControlClass<TImage>("TImage"),
    ControlClass<TBitBtn>("TBitBtn"),
    ControlClass<TStaticText>("TStaticText"),
};

}  // namespace

EComponentError EComponentError::ClassNotFound(std::string_view className) {
    return Quoted("Class not found:", className);
}

EComponentError EComponentError::ParentNotFound(std::string_view parent) {
    return Quoted("Parent not found:", parent);
}

EComponentError EComponentError::NoField(std::string_view name) {
    return Quoted("No field of its class for", name);
}

EComponentError EComponentError::HandlerNotFound(std::string_view handler) {
    return Quoted("Handler not found:", handler);
}

void TBindings::BindField(std::string_view name, TComponent* created) const {
    const auto field = fields_.find(name);
    // On a class mismatch the setter has already stored null in the field when this throws.
    if (field == fields_.end() || !field->second(created)) throw EComponentError::NoField(name);
}

const TNotifyEvent& TBindings::Handler(std::string_view name) const {
    const auto handler = events_.find(name);
    if (handler == events_.end()) throw EComponentError::HandlerNotFound(name);
    // A reference into the map, good only while the bindings live.
    return handler->second;
}

const TControlClass& FindControlClass(std::string_view className) {
    // Names match exactly, upper and lower case included.
    for (const TControlClass& kind : kControlClasses)
        if (kind.name == className) return kind;
    throw EComponentError::ClassNotFound(className);
}

}  // namespace vcl
