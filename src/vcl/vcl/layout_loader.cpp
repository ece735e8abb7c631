/*
 * Builds a window from its layout table in a fixed order: the window's own properties, the
 * controls, the links from captions to controls, the menu, then scaling, and last the tab order,
 * reading order and scroll range. The controls go into a map by name, which later rows use to find
 * their parents and the captions use to find the controls they name. Scaling runs once everything
 * exists, since it walks the window's components and reads their sizes. A layout error passes
 * straight through to the caller; the steps already done are not undone here.
 */
#include "vcl/layout_loader.h"

#include <QFontMetrics>
#include <QWidget>
#include <map>
#include <span>

#include "vcl/accessible_controls.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/layout.h"
#include "vcl/menus.h"
#include "vcl/scaling.h"
#include "vcl/text_control.h"

namespace vcl {

namespace {

void ApplyFormLayout(TForm& form, const TFormSpec& formLayout) {
    form.SetCaption(formLayout.caption);
    form.PixelsPerInch = formLayout.pixelsPerInch;
    form.TextHeight = formLayout.textHeight;
    form.SetColor(formLayout.color);
    form.SetFont(TFont{std::string(formLayout.font.name), formLayout.font.height,
                       formLayout.font.style, clWindowText});
    // Comes before SetBounds because the outer height set there counts the menu bar.
    if (formLayout.menuBar) form.AddMenuBar();
    form.SetBounds(formLayout.left, formLayout.top, formLayout.width, formLayout.height);
}

using TCreatedControls = std::map<std::string_view, TControl*>;

TCreatedControls LoadControls(TForm& form, std::span<const TControlSpec> rows,
                              const TBindings& bindings) {
    TCreatedControls created;
    for (const TControlSpec& row : rows) {
        const TControlClass& kind = FindControlClass(row.className);
        TControl* control = kind.create(&form);
        control->Name = std::string(row.name);
        // When a name is repeated the later control wins for the lookups that follow, while the
        // emplace in LoadMenu keeps the first item. The keys are views into the layout's rows,
        // which must outlive the map.
        created[row.name] = control;
        bindings.BindField(row.name, control);

        TWinControl* parent = &form;
        if (!row.parent.empty()) {
            const auto found = created.find(row.parent);
            // Only earlier rows are in the map, so a parent must stand above its children. A
            // control that cannot hold others, such as a TImage, fails the cast and counts as not
            // found.
            parent = found == created.end() ? nullptr : dynamic_cast<TWinControl*>(found->second);
            if (!parent) throw EComponentError::ParentNotFound(row.parent);
        }
        control->SetParent(parent);
        kind.apply(*control, row);
        if (!row.onClick.empty()) control->OnClick = bindings.Handler(row.onClick);
    }
    return created;
}

// Links each caption to the control it names (its focusControl column),
// once all the controls exist: the control may come later in the table.
void LinkFocusControls(std::span<const TControlSpec> rows, const TCreatedControls& created) {
    const auto find = [&created](std::string_view name) -> TControl* {
        const auto found = created.find(name);
        return found == created.end() ? nullptr : found->second;
    };
    for (const TControlSpec& row : rows) {
        if (row.focusControl.empty()) continue;
        auto* label = dynamic_cast<TLabel*>(find(row.name));
        auto* named = dynamic_cast<TWinControl*>(find(row.focusControl));
        // Either cast also gives null for a control of the wrong class, so naming a TLabel or
        // TImage as the target ends here too.
        if (!label || !named) {
            std::string what = "No caption or no control for \"";
            what += row.name;
            what += "\" naming \"";
            what += row.focusControl;
            what += '"';
            throw EComponentError(what);
        }
        label->SetFocusControl(named);
    }
}

void LoadMenu(TForm& form, const TFormSpec& formLayout, const TBindings& bindings) {
    if (formLayout.menu.empty()) return;
    auto* menu = new TMainMenu(&form);
    menu->Name = std::string(formLayout.menu);
    bindings.BindField(formLayout.menu, menu);

    std::map<std::string_view, TMenuItem*> created;
    for (const TMenuItemSpec& row : formLayout.menuItems) {
        auto* item = new TMenuItem(&form);
        item->Name = std::string(row.name);
        bindings.BindField(row.name, item);
        item->SetCaption(row.caption);

        // The root item stands for the bar itself, so a row without a parent lands there.
        TMenuItem* parent = menu->Items();
        if (!row.parent.empty()) {
            const auto found = created.find(row.parent);
            if (found == created.end()) throw EComponentError::ParentNotFound(row.parent);
            parent = found->second;
        }
        parent->Add(item);
        created.emplace(row.name, item);
        if (!row.onClick.empty()) item->OnClick = bindings.Handler(row.onClick);
    }
    // Handed over last: while the menu has no bar, the rebuild set off by each Add has nothing to
    // fill.
    form.SetMenu(menu);
}

// True for a text control with AutoSize: the new font has sized it already.
bool SizedByItsText(const TControl& control) {
    // The two bases make unrelated template classes, so each needs a cast of its own.
    if (const auto* text = dynamic_cast<const TTextControl<TControl>*>(&control))
        return text->AutoSize;
    if (const auto* text = dynamic_cast<const TTextControl<TWinControl>*>(&control))
        return text->AutoSize;
    return false;
}

void ScaleLayout(TForm& form, const TFormSpec& formLayout) {
    const int screenPpi = form.Handle()->logicalDpiY();
    if (screenPpi <= 0 || screenPpi == formLayout.pixelsPerInch) return;
    // Scaling measures fonts and reads sizes: they must be in place first.
    form.PrepareFonts();
    TFont font = form.Font();
    // Measured with the stored font before it is replaced; the ratio to the height measured
    // afterwards drives all the scaling below.
    const int before = QFontMetrics(ToQFont(font)).height();
    font.Height = ScaleFontHeight(font.Height, screenPpi, formLayout.pixelsPerInch);
    form.SetFont(font);
    form.PixelsPerInch = screenPpi;
    // The stored text height belongs to the stored face; carry the change in
    // the substitute's height over to it.
    const int after = QFontMetrics(ToQFont(font)).height();
    // With a stored text height of 13 and measured heights of 14 before and 17 after, 17 * 13 / 14
    // gives 16. A width of 75 then becomes 75 * 16 / 13 = 92.
    const int newTextHeight =
        before > 0 ? MulDiv(after, formLayout.textHeight, before) : formLayout.textHeight;
    // A stored height of 0 gives 0 again and returns here, so scale never divides by zero.
    if (newTextHeight == formLayout.textHeight) return;
    const auto scale = [&](int value) {
        return MulDiv(value, newTextHeight, formLayout.textHeight);
    };
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(form.Components(i));
        // The menu and its items are components of the window too; they are passed over.
        if (!control) continue;
        const bool sized = SizedByItsText(*control);
        // Text that sizes itself has only its position scaled; scaling its size as well would
        // count the new font twice.
        control->SetBounds(scale(control->Left()), scale(control->Top()),
                           sized ? control->Width() : scale(control->Width()),
                           sized ? control->Height() : scale(control->Height()));
        // A control's own font follows the text height ratio, like the bounds, and not the
        // resolution ratio used for the window's font.
        if (!control->ParentFont()) {
            TFont own = control->Font();
            own.Height = scale(own.Height);
            control->SetFont(own);
        }
    }
    form.TextHeight = newTextHeight;
}

}  // namespace

void LoadLayout(TForm& form, const TFormSpec& formLayout, const TBindings& bindings) {
    ApplyFormLayout(form, formLayout);
    const TCreatedControls created = LoadControls(form, formLayout.controls, bindings);
    LinkFocusControls(formLayout.controls, created);
    LoadMenu(form, formLayout, bindings);
    ScaleLayout(form, formLayout);
    form.ChainTabOrder();
    ArrangeReadingOrder(form);
    form.UpdateScrollRange();
}

}  // namespace vcl
