#include "vcl/text_control.h"

#include "vcl/deferred_font_work.h"
#include "vcl/detail/text_widget.h"

namespace vcl {

template <class Base>
std::string TTextControl<Base>::GetText() const {
    return TextOf(this->Handle());
}

template <class Base>
void TTextControl<Base>::PutText(std::string_view text) {
    this->WithHandle([text = std::string(text)](QWidget& w) { SetTextOf(&w, text); });
    AdjustSize();
}

template <class Base>
void TTextControl<Base>::FontChanged() {
    Base::FontChanged();
    AdjustSize();
}

template <class Base>
void TTextControl<Base>::AdjustSize() {
    if (!AutoSize) return;
    // A widget waits only while its window's font work does.
    if (TDeferredFontWork* work = TDeferredFontWork::WaitingFor(*this)) {
        // While the noted fonts are applied their sizings are not wanted: the
        // noted ones follow once every font is in place.
        if (work->State() != TDeferredFontWork::TState::Applying)
            work->NoteSizing(this, [this] { AdjustSize(); });
        return;
    }
    if (!this->Handle()) return;
    const QSize size = TextExtent(this->Handle(), EdgeExtent());
    this->SetBounds(this->Left(), this->Top(), size.width(), size.height());
}

template class TTextControl<TControl>;
template class TTextControl<TWinControl>;

}  // namespace vcl
