/*
 * Wraps Qt's accessible interfaces so that the places they give and take are in the screen's own
 * pixels instead of Qt's logical ones. Most calls pass straight through to the inner interface;
 * rect() converts outward and childAt() inward. Interfaces reached through parent, child, focus or
 * relations are wrapped in turn, so someone walking the tree stays in one coordinate system. The
 * inner interface is looked up by its id on each use, because Qt may delete it first.
 */
#include "vcl/detail/accessible_geometry.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <utility>

namespace vcl {

namespace {

// The object whose interface Qt's factories are being asked for.
const QObject* askingQtFor = nullptr;

// The window's own screen comes first, as a point near an edge may lie on a neighbour. The result
// can still be null when there is no screen, which callers check for.
QScreen* ScreenOf(const QWindow* window, QPoint at) {
    if (window && window->screen()) return window->screen();
    if (QScreen* screen = QGuiApplication::screenAt(at)) return screen;
    return QGuiApplication::primaryScreen();
}

// Qt keeps a screen's top-left corner where the screen's pixels put it and
// scales the distances from there.
int ToScreenPixels(int logical, int origin, qreal ratio) {
    // With a corner at 1920 and a ratio of 1.5, logical 2020 is 100 from the corner and becomes
    // 1920 + 150 = 2070.
    return origin + static_cast<int>(std::lround((logical - origin) * ratio));
}

int FromScreenPixels(int native, int origin, qreal ratio) {
    // Floor gives a pixel to the logical unit that covers it: at 1.5 from 1920, pixel 2071 is 151
    // / 1.5 = 100.67 away and yields 2020. Left of the corner it still rounds down, where a plain
    // cast would round towards zero.
    return origin + static_cast<int>(std::floor((native - origin) / ratio));
}

class InScreenPixelsInterface : public QAccessibleInterface {
  public:
    // Asking for the id also registers `inner` with Qt's cache if it isn't there yet, which lets
    // Inner() look it up later.
    explicit InScreenPixelsInterface(QAccessibleInterface* inner)
        : inner_(inner), innerId_(QAccessible::uniqueId(inner)), object_(inner->object()) {}

    // For an interface Qt made on its own (a menu bar's entries): wrapped
    // and registered, so that its object leads to the wrapper from now on.
    static QAccessibleInterface* Wrap(QAccessibleInterface* found) {
        // An interface that is already a wrapper is returned as it is; wrapping it twice would
        // scale its places twice.
        if (!found || dynamic_cast<InScreenPixelsInterface*>(found)) return found;
        // The application has no place on the screen.
        if (found->role() == QAccessible::Application) return found;
        // Handed out before: the cache knows the wrapper by the object.
        if (QObject* object = found->object())
            if (auto* known = dynamic_cast<InScreenPixelsInterface*>(
                    QAccessible::queryAccessibleInterface(object));
                known && known->Inner() == found)
                return known;
        auto* wrapper = new InScreenPixelsInterface(found);
        QAccessible::registerAccessibleInterface(wrapper);
        return wrapper;
    }

    bool isValid() const override { return Inner() && Inner()->isValid(); }
    QObject* object() const override { return object_; }
    QWindow* window() const override { return Inner() ? Inner()->window() : nullptr; }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        if (!Inner()) return {};
        auto found = Inner()->relations(match);
        for (auto& relation : found) relation.first = Wrap(relation.first);
        return found;
    }
    QAccessibleInterface* focusChild() const override {
        return Inner() ? Wrap(Inner()->focusChild()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!Inner()) return nullptr;
        const QPoint at(x, y);
        const QScreen* screen = ScreenOf(window(), at);
        const qreal ratio = Ratio(screen);
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        return Wrap(Inner()->childAt(FromScreenPixels(x, origin.x(), ratio),
                                     FromScreenPixels(y, origin.y(), ratio)));
    }
    QAccessibleInterface* parent() const override {
        return Inner() ? Wrap(Inner()->parent()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        return Inner() ? Wrap(Inner()->child(index)) : nullptr;
    }
    int childCount() const override { return Inner() ? Inner()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return Inner() ? Inner()->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text kind) const override {
        return Inner() ? Inner()->text(kind) : QString();
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (Inner()) Inner()->setText(kind, text);
    }
    QRect rect() const override {
        if (!Inner()) return {};
        const QRect logical = Inner()->rect();
        // A null rectangle must not be scaled: with a corner at 1920 and a ratio of 2, its x of 0
        // would become 1920 - 3840 = -1920.
        if (logical.isEmpty()) return logical;
        const QScreen* screen = ScreenOf(window(), logical.center());
        const qreal ratio = Ratio(screen);
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        const int left = ToScreenPixels(logical.x(), origin.x(), ratio);
        const int top = ToScreenPixels(logical.y(), origin.y(), ratio);
        // The far edges are converted, not the size, so neighbours still meet after rounding. At
        // 1.25 from 0, x 1 and width 1 give edges 1 and 3, and the next element starts at 3;
        // scaling the width alone would give 1 and leave a gap.
        const int right = ToScreenPixels(logical.x() + logical.width(), origin.x(), ratio);
        const int bottom = ToScreenPixels(logical.y() + logical.height(), origin.y(), ratio);
        return {left, top, right - left, bottom - top};
    }
    QAccessible::Role role() const override {
        return Inner() ? Inner()->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        if (Inner()) return Inner()->state();
        QAccessible::State gone;
        // Tells a reader that still holds the wrapper that the element behind it no longer exists.
        gone.invalid = true;
        return gone;
    }
    QColor foregroundColor() const override {
        return Inner() ? Inner()->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override {
        return Inner() ? Inner()->backgroundColor() : QColor();
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return Inner() ? Inner()->interface_cast(type) : nullptr;
    }

  protected:
    ~InScreenPixelsInterface() override {
        // Deleted through the cache, and not when Qt has already let go of it, which would delete
        // it twice.
        if (Inner()) QAccessible::deleteAccessibleInterface(innerId_);
    }

  private:
    // Null once Qt has let go of the inner interface.
    QAccessibleInterface* Inner() const {
        // inner_ may dangle by now, so it is compared with what the cache holds under the id and
        // handed out only on a match.
        return QAccessible::accessibleInterface(innerId_) == inner_ ? inner_ : nullptr;
    }

    qreal Ratio(const QScreen* screen) const {
        // The window's ratio is preferred; the screen's serves elements without a window.
        if (const QWindow* shown = window()) return shown->devicePixelRatio();
        return screen ? screen->devicePixelRatio() : 1.0;
    }

    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
    QPointer<QObject> object_;
};

}  // namespace

// The application's ratio is the highest of its screens, so one scaled screen is enough to answer
// true.
bool AccessiblePlacesNeedScaling() {
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           qApp->devicePixelRatio() != 1.0;
}

bool AskingQtFor(const QObject* object) { return object && object == askingQtFor; }

QAccessibleInterface* QtAccessibleFor(QObject* object) {
    // The previous object is put back afterwards, so a query made within another one doesn't end
    // the outer one's mark. While the inner query runs, AskingQtFor answers true for the inner
    // object alone.
    const QObject* outer = std::exchange(askingQtFor, object);
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    askingQtFor = outer;
    return found;
}

QAccessibleInterface* InScreenPixels(QAccessibleInterface* inner) {
    // Qt registers what a factory returns, after `inner`: the object then
    // leads to the wrapper.
    return inner ? new InScreenPixelsInterface(inner) : nullptr;
}

}  // namespace vcl
