#pragma once
// Loading a layout (vcl/layout.h) into a window: its own properties, its
// controls and the captions naming them, its menu, the scaling to the
// screen, the tab and reading orders.

namespace vcl {

class TBindings;
class TForm;
struct TFormSpec;

// Creates the controls and menu of `formLayout` in `form`, binds them to
// the fields and handlers `bindings` names, and scales the whole to the
// screen's resolution. Throws EComponentError for a layout that cannot be
// loaded. The window's font work is noted or done as the window lets it
// (see TForm::LoadLayout).
void LoadLayout(TForm& form, const TFormSpec& formLayout, const TBindings& bindings);

}  // namespace vcl
