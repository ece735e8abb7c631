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

    void Queue(QWidget* changed, TSpokenTextOf textOf) {
        textOf_ = textOf;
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
            const std::optional<QString> text = widget ? textOf_(widget) : std::nullopt;
            if (!text) continue;
            const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            parts << (name.isEmpty() ? *text : name + QLatin1Char(' ') + *text);
        }
        pending_.clear();
        if (parts.isEmpty()) return;
        setAccessibleName(parts.join(QStringLiteral(", ")));
        // Shown anew for every message, also when it repeats the last one.
        hide();
        show();
    }

    std::vector<QPointer<QWidget>> pending_;
    TSpokenTextOf textOf_ = nullptr;
    bool posted_ = false;
};

TOwnRoleOf givenRoleOf = nullptr;

QAccessibleInterface* OwnAccessibleFor(QObject* object) {
    auto* widget = static_cast<QWidget*>(object);
    // A plain top-level widget would be an anonymous filler.
    if (dynamic_cast<FormWindow*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (dynamic_cast<Announcement*>(widget))
        return new RoleAccessible(widget, QAccessible::Notification);
    switch (givenRoleOf(widget)) {
        case TOwnRole::Heading:
            return new RoleAccessible(widget, QAccessible::Heading);
        case TOwnRole::Graphic:
            return new RoleAccessible(widget, QAccessible::Graphic);
        case TOwnRole::QtsOwn:
            return nullptr;
    }
    return nullptr;
}

QAccessibleInterface* AccessibleFor(const QString& /*className*/, QObject* object) {
    if (!object || !object->isWidgetType() || AskingQtFor(object)) return nullptr;
    QAccessibleInterface* own = OwnAccessibleFor(object);
    if (!AccessiblePlacesNeedScaling()) return own;
    return InScreenPixels(own ? own : QtAccessibleFor(object));
}

}  // namespace

void InstallAccessibleFactory(TOwnRoleOf ownRoleOf) {
    static const bool installed = [ownRoleOf] {
        givenRoleOf = ownRoleOf;
        QAccessible::installFactory(&AccessibleFor);
        return true;
    }();
    (void)installed;
}

void QueueWindowAnnouncement(QWidget* client, QWidget* changed, TSpokenTextOf textOf) {
    Announcement::Of(client)->Queue(changed, textOf);
}

}  // namespace vcl
