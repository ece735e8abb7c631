/*
 * Translates the places in accessible objects between Qt's logical coordinates and the screen's
 * own pixels, for xcb with a ratio other than 1. The layer's factory gets an inner interface, its
 * own or one from QtAccessibleFor, and hands it to InScreenPixels. The wrapper scales rectangles
 * on the way out and points on the way in, forwards the rest, and wraps the relatives it returns,
 * so a walk through the tree stays in one coordinate system. While QtAccessibleFor runs,
 * askingQtFor makes the factory step aside for that one object; without it the query would come
 * back to the factory without end.
 */
#include "vcl/detail/accessible_geometry.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace vcl {

namespace {

// The object whose interface Qt's factories are being asked for.
const QObject* askingQtFor = nullptr;

// The window's screen wins over the one under the point, so a window reaching over two screens is
// scaled by one origin. The result can be null when there is no primary screen; callers check for
// it.
QScreen* ScreenOf(const QWindow* window, QPoint at) {
    if (window && window->screen()) return window->screen();
    if (QScreen* screen = QGuiApplication::screenAt(at)) return screen;
    return QGuiApplication::primaryScreen();
}

// Qt keeps a screen's top-left corner where the screen's pixels put it and
// scales the distances from there.
int ToScreenPixels(int logical, int origin, qreal ratio) {
    // With origin 1920 and ratio 1.5, logical 2020 is 100 from the corner and becomes 1920 + 150 =
    // 2070.
    return origin + static_cast<int>(std::lround((logical - origin) * ratio));
}

// Floor gives each native pixel to the logical pixel that covers it: with origin 0 and ratio 1.5,
// native 151 gives 100. It also holds left of the origin, where -1 gives -1; a plain cast would
// pull it to 0.
int FromScreenPixels(int native, int origin, qreal ratio) {
    return origin + static_cast<int>(std::floor((native - origin) / ratio));
}

qreal RatioOf(const QWindow* window, const QScreen* screen) {
    if (window) return window->devicePixelRatio();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QRect RectInScreenPixels(const QRect& logical, const QWindow* window) {
    // An empty rectangle stands for no place, so it passes unscaled and stays empty.
    if (logical.isEmpty()) return logical;
    const QScreen* screen = ScreenOf(window, logical.center());
    const qreal ratio = RatioOf(window, screen);
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const int left = ToScreenPixels(logical.x(), origin.x(), ratio);
    const int top = ToScreenPixels(logical.y(), origin.y(), ratio);
    // The far edges are converted, not the width and height, so that neighbours still meet after
    // rounding. At origin 0 and ratio 1.5, x 0 with width 1 covers 0 to 2, and x 1 with width 1
    // covers 2 to 3. QRect::right() would be one short of the edge needed here.
    const int right = ToScreenPixels(logical.x() + logical.width(), origin.x(), ratio);
    const int bottom = ToScreenPixels(logical.y() + logical.height(), origin.y(), ratio);
    return {left, top, right - left, bottom - top};
}

QPoint PointInQtPixels(QPoint native, const QWindow* window) {
    const QScreen* screen = ScreenOf(window, native);
    const qreal ratio = RatioOf(window, screen);
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    return {FromScreenPixels(native.x(), origin.x(), ratio),
            FromScreenPixels(native.y(), origin.y(), ratio)};
}

// A text's characters placed in the screen's pixels; the rest as it is.
class TextInScreenPixels : public QAccessibleTextInterface {
  public:
    // Both pointers are borrowed: the wrapper that owns this object is also its `owner`, and is
    // asked for its window at each call, since the ratio depends on it.
    TextInScreenPixels(QAccessibleTextInterface* inner, const QAccessibleInterface* owner)
        : inner_(inner), owner_(owner) {}

    void selection(int index, int* start, int* end) const override {
        inner_->selection(index, start, end);
    }
    int selectionCount() const override { return inner_->selectionCount(); }
    void addSelection(int start, int end) override { inner_->addSelection(start, end); }
    void removeSelection(int index) override { inner_->removeSelection(index); }
    void setSelection(int index, int start, int end) override {
        inner_->setSelection(index, start, end);
    }
    int cursorPosition() const override { return inner_->cursorPosition(); }
    void setCursorPosition(int position) override { inner_->setCursorPosition(position); }
    QString text(int start, int end) const override { return inner_->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return inner_->textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return inner_->textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return inner_->textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return inner_->characterCount(); }
    QRect characterRect(int offset) const override {
        return RectInScreenPixels(inner_->characterRect(offset), owner_->window());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return inner_->offsetAtPoint(PointInQtPixels(point, owner_->window()));
    }
    void scrollToSubstring(int start, int end) override { inner_->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override {
        return inner_->attributes(offset, start, end);
    }

  private:
    QAccessibleTextInterface* inner_;
    const QAccessibleInterface* owner_;
};

// Stands in front of one inner interface and owns it, but Qt may delete the inner one first.
// Methods therefore go through Inner() and give an empty answer once it is gone.
class InScreenPixelsInterface : public QAccessibleInterface {
  public:
    // `inner` must not be null. uniqueId registers it with Qt if it has no id yet, which has to
    // come before the wrapper is registered: the later registration decides where the object
    // leads.
    explicit InScreenPixelsInterface(QAccessibleInterface* inner)
        : inner_(inner), innerId_(QAccessible::uniqueId(inner)), object_(inner->object()) {}

    // For an interface Qt made on its own (a menu bar's entries): wrapped
    // and registered, so that its object leads to the wrapper from now on.
    static QAccessibleInterface* Wrap(QAccessibleInterface* found) {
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
        // Just the interface is replaced; the relation flags stay as found.
        for (auto& relation : found) relation.first = Wrap(relation.first);
        return found;
    }
    QAccessibleInterface* focusChild() const override {
        return Inner() ? Wrap(Inner()->focusChild()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!Inner()) return nullptr;
        // The inner interface tests against logical rectangles, so the point is converted first:
        // at origin 0 and ratio 2, (301, 80) becomes (150, 40).
        const QPoint at = PointInQtPixels({x, y}, window());
        return Wrap(Inner()->childAt(at.x(), at.y()));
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
        return Inner() ? RectInScreenPixels(Inner()->rect(), window()) : QRect();
    }
    QAccessible::Role role() const override {
        return Inner() ? Inner()->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        if (Inner()) return Inner()->state();
        // Tells a client that still holds this interface that what it described no longer exists.
        QAccessible::State gone;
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
        if (!Inner()) return nullptr;
        void* found = Inner()->interface_cast(type);
        // Text is the one interface type here that is wrapped; the others are handed out as the
        // inner object gives them.
        if (type != QAccessible::TextInterface || !found) return found;
        auto* text = static_cast<QAccessibleTextInterface*>(found);
        // The wrapper is kept between calls, as the caller gets a bare pointer to it. It is made
        // anew if the inner object answers with another text interface, which ends the earlier
        // wrapper.
        if (!text_ || text_->first != text)
            text_.emplace(text, std::make_unique<TextInScreenPixels>(text, this));
        // The cast comes before the change to void*, because the caller casts back to exactly this
        // base type.
        return static_cast<QAccessibleTextInterface*>(text_->second.get());
    }

  protected:
    ~InScreenPixelsInterface() override {
        // Deleted through Qt's cache, by id, so that its entry goes too; skipped when Qt has
        // already let go of it.
        if (Inner()) QAccessible::deleteAccessibleInterface(innerId_);
    }

  private:
    // Null once Qt has let go of the inner interface.
    QAccessibleInterface* Inner() const {
        // The stored pointer is compared, not followed, so this works after the inner interface is
        // deleted. The comparison also rejects an id that now leads to another interface.
        return QAccessible::accessibleInterface(innerId_) == inner_ ? inner_ : nullptr;
    }

    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
    QPointer<QObject> object_;
    // The inner text interface and its wrapper, made when first asked for.
    std::optional<std::pair<QAccessibleTextInterface*, std::unique_ptr<TextInScreenPixels>>> text_;
};

}  // namespace

bool AccessiblePlacesNeedScaling() {
    // The application's ratio is the highest among its screens, so one scaled screen is enough to
    // turn the wrapping on.
    return QGuiApplication::platformName() == QLatin1String("xcb") &&
           qApp->devicePixelRatio() != 1.0;
}

bool AskingQtFor(const QObject* object) { return object && object == askingQtFor; }

QAccessibleInterface* QtAccessibleFor(QObject* object) {
    // The previous object is put back afterwards, so calls may nest: if asking for A leads to
    // asking for B, A is still marked when B is done.
    const QObject* outer = std::exchange(askingQtFor, object);
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    askingQtFor = outer;
    return found;
}

// The wrapper takes over `inner` and deletes it at its own end. Null stays null.
QAccessibleInterface* InScreenPixels(QAccessibleInterface* inner) {
    // Qt registers what a factory returns, after `inner`: the object then
    // leads to the wrapper.
    return inner ? new InScreenPixelsInterface(inner) : nullptr;
}

}  // namespace vcl
