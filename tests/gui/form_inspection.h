#pragma once
// Looking into a window's components from the window tests.

#include <QString>
#include <string>

#include "vcl/vcl.h"

namespace form_inspection {

inline QString Str(const std::string& s) { return QString::fromStdString(s); }

// The layer class of a component, most derived first.
inline QString ClassOf(vcl::TComponent* c) {
    if (dynamic_cast<vcl::TBitBtn*>(c)) return "TBitBtn";
    if (dynamic_cast<vcl::TButton*>(c)) return "TButton";
    if (dynamic_cast<vcl::TEdit*>(c)) return "TEdit";
    if (dynamic_cast<vcl::TGroupBox*>(c)) return "TGroupBox";
    if (dynamic_cast<vcl::TStaticText*>(c)) return "TStaticText";
    if (dynamic_cast<vcl::TLabel*>(c)) return "TLabel";
    if (dynamic_cast<vcl::TImage*>(c)) return "TImage";
    return "?";
}

// The component of `form` called `name`, as the control type asked for.
template <typename Control = vcl::TControl>
Control* Named(vcl::TForm* form, const QString& name) {
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (Str(form->Components(i)->Name) == name)
            return dynamic_cast<Control*>(form->Components(i));
    return nullptr;
}

}  // namespace form_inspection
