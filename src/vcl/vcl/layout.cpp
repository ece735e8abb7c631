#include "vcl/layout.h"

#include <QFontMetrics>
#include <QMenuBar>
#include <QVBoxLayout>
#include <memory>

#include "vcl/accessibility.h"
#include "vcl/buttons.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/image.h"
#include "vcl/jpeg_image.h"
#include "vcl/qt_bridge.h"
#include "vcl/scaling.h"
#include "vcl/standard_controls.h"

namespace vcl {

namespace {

constexpr int kMenuBarHeight = 19;

template <class C>
TControl* Make(TComponent* owner) {
    return new C(owner);
}

std::map<std::string, TControlFactory, std::less<>>& Registry() {
    static std::map<std::string, TControlFactory, std::less<>> registry{
        {"TLabel", &Make<TLabel>},
        {"TButton", &Make<TButton>},
        {"TEdit", &Make<TEdit>},
        {"TGroupBox", &Make<TGroupBox>},
        {"TImage", &Make<TImage>},
        {"TBitBtn", &Make<TBitBtn>},
        {"TStaticText", &Make<TStaticText>},
    };
    return registry;
}

std::string Quoted(std::string_view what, std::string_view name) {
    std::string text(what);
    text += " \"";
    text += name;
    text += '"';
    return text;
}

}  // namespace

void RegisterControlClass(std::string_view className, TControlFactory factory) {
    Registry()[std::string(className)] = factory;
}

TControl* CreateControl(std::string_view className, TComponent* owner) {
    const auto& registry = Registry();
    const auto found = registry.find(className);
    if (found == registry.end()) throw EComponentError(Quoted("Class not found:", className));
    return found->second(owner);
}

void TForm::LoadLayout(const TFormSpec& formLayout, const TBindings& bindings) {
    SetCaption(formLayout.caption);
    PixelsPerInch = formLayout.pixelsPerInch;
    TextHeight = formLayout.textHeight;
    SetColor(formLayout.color);
    SetFont(TFont{std::string(formLayout.font.name), formLayout.font.height, formLayout.font.style,
                  clWindowText});
    if (formLayout.menuBar && !menuBar_) {
        auto* bar = new QMenuBar;
        bar->setFixedHeight(kMenuBarHeight);
        bar->setNativeMenuBar(false);
        static_cast<QVBoxLayout*>(Handle()->layout())->insertWidget(0, bar);
        menuBar_ = bar;
    }
    SetBounds(formLayout.left, formLayout.top, formLayout.width, formLayout.height);

    std::map<std::string_view, TControl*> created;
    for (const TControlSpec& row : formLayout.controls) {
        TControl* control = CreateControl(row.className, this);
        control->Name = std::string(row.name);
        created[row.name] = control;

        const auto field = bindings.fields_.find(row.name);
        if (field == bindings.fields_.end() || !field->second(control))
            throw EComponentError(Quoted("No field of its class for", row.name));

        TWinControl* parent = this;
        if (!row.parent.empty()) {
            const auto found = created.find(row.parent);
            parent = found == created.end() ? nullptr : dynamic_cast<TWinControl*>(found->second);
            if (!parent) throw EComponentError(Quoted("Parent not found:", row.parent));
        }
        control->SetParent(parent);
        if (row.color) control->SetColor(*row.color);
        if (row.font)
            control->SetFont(TFont{std::string(row.font->name), row.font->height, row.font->style,
                                   clWindowText});
        control->SetBounds(row.left, row.top, row.width, row.height);
        if (!row.text.empty()) control->SetText(row.text);
        if (auto* win = dynamic_cast<TWinControl*>(control)) win->TabOrder = row.tabOrder;
        if (row.cursor != crDefault) control->SetCursor(row.cursor);

        if (auto* image = dynamic_cast<TImage*>(control)) {
            image->SetTransparent(row.transparent);
            if (row.picture.format == TPictureFormat::Bitmap && row.picture.data) {
                auto bitmap = std::make_unique<TBitmap>();
                bitmap->LoadFromMemory(row.picture.data());
                image->SetPicture(std::move(bitmap));
            } else if (row.picture.format == TPictureFormat::Jpeg && row.picture.data) {
                // Only kept here; decoded when first drawn.
                auto jpeg = std::make_unique<TJPEGImage>();
                jpeg->LoadFromMemory(row.picture.data());
                image->SetPicture(std::move(jpeg));
            }
        }
        if (auto* staticText = dynamic_cast<TStaticText*>(control))
            staticText->SetBorderStyle(row.borderStyle);
        if (!row.onClick.empty()) {
            const auto handler = bindings.events_.find(row.onClick);
            if (handler == bindings.events_.end())
                throw EComponentError(Quoted("Handler not found:", row.onClick));
            control->OnClick = handler->second;
        }
    }

    ApplyAccessibleLayout(formLayout, created);
    LoadMenu(formLayout, bindings);
    ScaleLayout(formLayout);
    ArrangeReadingOrder(*this);

    std::vector<QWidget*> chain;
    for (TWinControl* control : TabChain())
        if (control->TabStop()) chain.push_back(control->Handle());
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    UpdateScrollRange();
}

void TForm::ScaleLayout(const TFormSpec& formLayout) {
    const int screenPpi = Handle()->logicalDpiY();
    if (screenPpi <= 0 || screenPpi == formLayout.pixelsPerInch) return;
    TFont font = Font();
    const int before = QFontMetrics(ToQFont(font)).height();
    font.Height = ScaleFontHeight(font.Height, screenPpi, formLayout.pixelsPerInch);
    SetFont(font);
    PixelsPerInch = screenPpi;
    // The stored text height belongs to the stored face; carry the change in
    // the substitute's height over to it.
    const int after = QFontMetrics(ToQFont(font)).height();
    const int newTextHeight =
        before > 0 ? MulDiv(after, formLayout.textHeight, before) : formLayout.textHeight;
    if (newTextHeight == formLayout.textHeight) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Components(i));
        if (!control) continue;
        control->SetBounds(MulDiv(control->Left(), newTextHeight, formLayout.textHeight),
                           MulDiv(control->Top(), newTextHeight, formLayout.textHeight),
                           MulDiv(control->Width(), newTextHeight, formLayout.textHeight),
                           MulDiv(control->Height(), newTextHeight, formLayout.textHeight));
        if (!control->ParentFont()) {
            TFont own = control->Font();
            own.Height = MulDiv(own.Height, newTextHeight, formLayout.textHeight);
            control->SetFont(own);
        }
    }
    TextHeight = newTextHeight;
}

}  // namespace vcl
