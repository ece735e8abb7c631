#include "vcl/detail/menu_bar.h"

#include <QActionEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace vcl {

namespace {

// The classic menu bar: the font's line height and 7 pixels, 19 for the
// 8-point font of a 96 pixels-per-inch screen.
constexpr int kMenuBarPadding = 7;

class MenuBarStrip : public QMenuBar {
  protected:
    void changeEvent(QEvent* event) override {
        QMenuBar::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Refit();
    }

    void actionEvent(QActionEvent* event) override {
        QMenuBar::actionEvent(event);
        if (event->type() == QEvent::ActionAdded) Refit();
    }

  private:
    void Refit() {
        const QFontMetrics metrics(font());
        // What the style needs around an entry of this font.
        QStyleOptionMenuItem option;
        option.initFrom(this);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        const QSize entry = style()->sizeFromContents(
            QStyle::CT_MenuBarItem, &option, QSize(metrics.height(), metrics.height()), this);
        const int margins = 2 * (style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this) +
                                 style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this));
        const int height = std::max(metrics.height() + kMenuBarPadding, entry.height() + margins);
        if (height != maximumHeight() || height != minimumHeight()) setFixedHeight(height);
        // A list opened from the bar is a window of its own and would take
        // the application's font otherwise.
        for (QAction* action : actions())
            if (QMenu* list = action->menu()) list->setFont(font());
    }
};

}  // namespace

QMenuBar* NewMenuBar() {
    auto* bar = new MenuBarStrip;
    bar->setNativeMenuBar(false);
    return bar;
}

}  // namespace vcl
