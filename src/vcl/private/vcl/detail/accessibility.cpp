#include "vcl/detail/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "vcl/detail/accessible_geometry.h"
#include "vcl/detail/form_window.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/form.h"
#include "vcl/image.h"

namespace vcl {

namespace {

// A control seen through the accessibility bridge in a role Qt would not
// give it. A caption in such a role is named by its text.
class RoleAccessible : public QAccessibleWidget {
  public:
    RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        return QAccessibleWidget::text(kind);
    }
};

// Speaks for a window: an invisible child of its client area in the
// notification role. Orca reads a notification aloud when it is shown,
// wherever the focus is; Qt's bridge has no other event that Orca speaks
// for a change outside the focus (see docs/accessibility.md).
class Announcement : public QWidget {
  public:
    explicit Announcement(QWidget* client) : QWidget(client) {
        setObjectName(kName);
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    static constexpr const char* kName = "vclAnnouncement";

    static Announcement* Of(QWidget* client) {
        auto* found = client->findChild<Announcement*>(kName, Qt::FindDirectChildrenOnly);
        return found ? found : new Announcement(client);
    }

    void Queue(QWidget* changed) {
        if (std::find(pending_.begin(), pending_.end(), changed) == pending_.end())
            pending_.emplace_back(changed);
        if (posted_) return;
        posted_ = true;
        QMetaObject::invokeMethod(
            this, [this] { Speak(); }, Qt::QueuedConnection);
    }

  private:
    void Speak() {
        posted_ = false;
        QStringList parts;
        for (const QPointer<QWidget>& widget : pending_) {
            const TControl* control = widget ? ControlOf(widget) : nullptr;
            if (!control) continue;
            const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            const QString text = FromUtf8(control->Text());
            parts << (name.isEmpty() ? text : name + QLatin1Char(' ') + text);
        }
        pending_.clear();
        if (parts.isEmpty()) return;
        setAccessibleName(parts.join(QStringLiteral(", ")));
        // Shown anew for every message, also when it repeats the last one.
        hide();
        show();
    }

    std::vector<QPointer<QWidget>> pending_;
    bool posted_ = false;
};

QAccessibleInterface* OwnAccessibleFor(QObject* object) {
    auto* widget = static_cast<QWidget*>(object);
    // A plain top-level widget would be an anonymous filler.
    if (dynamic_cast<FormWindow*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (dynamic_cast<Announcement*>(widget))
        return new RoleAccessible(widget, QAccessible::Notification);
    TControl* control = ControlOf(widget);
    if (!control || control->Handle() != widget) return nullptr;
    if (control->AccessibleRole() == arHeading)
        return new RoleAccessible(widget, QAccessible::Heading);
    if (dynamic_cast<TImage*>(control)) return new RoleAccessible(widget, QAccessible::Graphic);
    return nullptr;
}

QAccessibleInterface* AccessibleFor(const QString& /*className*/, QObject* object) {
    if (!object || !object->isWidgetType() || AskingQtFor(object)) return nullptr;
    QAccessibleInterface* own = OwnAccessibleFor(object);
    if (!AccessiblePlacesNeedScaling()) return own;
    return InScreenPixels(own ? own : QtAccessibleFor(object));
}

struct Placed {
    TControl* control;
    int top, bottom, left, right;
    int Middle2() const { return top + bottom; }  // twice the vertical middle
};

bool Overlap(const Placed& a, const Placed& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SameLine(const Placed& a, const Placed& b) {
    return 2 * a.top < b.Middle2() && 2 * b.top < a.Middle2();
}

void ArrangeChildren(TWinControl& container) {
    std::vector<Placed> children;
    for (TControl* child : container.Controls())
        if (child->Handle())
            children.push_back({child, child->Top(), child->Top() + child->Height(), child->Left(),
                                child->Left() + child->Width()});
    for (size_t i = 0; i < children.size(); ++i)
        for (size_t j = i + 1; j < children.size(); ++j)
            if (Overlap(children[i], children[j])) return;

    std::stable_sort(children.begin(), children.end(), [](const Placed& a, const Placed& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    std::vector<std::vector<Placed>> lines;
    for (const Placed& child : children) {
        const bool joins = !lines.empty() && std::all_of(lines.back().begin(), lines.back().end(),
                                                         [&](const Placed& member) {
                                                             return SameLine(member, child);
                                                         });
        if (joins)
            lines.back().push_back(child);
        else
            lines.push_back({child});
    }
    // Raising a widget moves it to the end of its parent's children, the
    // order the accessibility bridge lists them in. Nothing overlaps, so the
    // stacking order this changes shows nowhere.
    for (std::vector<Placed>& line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const Placed& a, const Placed& b) { return a.left < b.left; });
        for (const Placed& child : line) child.control->Handle()->raise();
    }
}

void ArrangeTree(TWinControl& container) {
    ArrangeChildren(container);
    for (TControl* child : container.Controls())
        if (auto* inner = dynamic_cast<TWinControl*>(child); inner && !inner->Controls().empty())
            ArrangeTree(*inner);
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleFor);
        return true;
    }();
    (void)installed;
}

void ArrangeReadingOrder(TForm& form) {
    ArrangeTree(form);
    QWidget* bar = form.MenuBarHandle();
    if (!bar || !bar->parentWidget()) return;
    for (QObject* sibling : bar->parentWidget()->children())
        if (sibling->isWidgetType()) {
            if (sibling != bar) bar->stackUnder(static_cast<QWidget*>(sibling));
            break;
        }
}

void QueueAnnouncement(TControl& control) {
    if (!control.Handle()) return;
    TWinControl* window = control.Parent();
    while (window && !dynamic_cast<TForm*>(window)) window = window->Parent();
    if (!window || !window->ClientHandle()) return;
    Announcement::Of(window->ClientHandle())->Queue(control.Handle());
}

}  // namespace vcl
