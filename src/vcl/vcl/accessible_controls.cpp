/*
 * Supplies the accessibility code with roles and spoken texts, and puts widgets into reading
 * order. Ordering works on one container at a time: ArrangeChildren groups the children into lines
 * by their geometry and raises their widgets in sequence, while ArrangeTree repeats this for
 * nested containers. Announcements are queued on the client widget of the window that holds the
 * control.
 */
#include "vcl/accessible_controls.h"

#include <QString>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "vcl/detail/accessibility.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/form.h"
#include "vcl/image.h"

namespace vcl {

namespace {

// ControlOf also answers for widgets inside a control, so the handle is compared to keep such
// inner parts from taking the control's role. Heading is tested first, so a picture marked as a
// heading is a heading.
TOwnRole OwnRoleOf(QWidget* widget) {
    TControl* control = ControlOf(widget);
    if (!control || control->Handle() != widget) return TOwnRole::QtsOwn;
    if (control->AccessibleRole() == arHeading) return TOwnRole::Heading;
    if (dynamic_cast<TImage*>(control)) return TOwnRole::Graphic;
    return TOwnRole::QtsOwn;
}

std::optional<QString> SpokenTextOf(const QWidget* changed) {
    const TControl* control = ControlOf(changed);
    if (!control) return std::nullopt;
    return FromUtf8(control->Text());
}

struct Placed {
    TControl* control;
    int top, bottom, left, right;
    // Doubling keeps half pixels in whole numbers: 10 to 23 gives 33 for a middle of 16.5.
    int Middle2() const { return top + bottom; }  // twice the vertical middle
};

// The comparisons are strict, so controls that merely share an edge do not overlap.
bool Overlap(const Placed& a, const Placed& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A control from 10 to 30 shares a line with one from 18 to 38 (36 < 40), but not with one from 20
// to 40 (40 < 40 fails).
bool SameLine(const Placed& a, const Placed& b) {
    return 2 * a.top < b.Middle2() && 2 * b.top < a.Middle2();
}

void ArrangeChildren(TWinControl& container) {
    std::vector<Placed> children;
    for (TControl* child : container.Controls()) {
        // The window arranges its controls again once their widgets are made.
        if (child->HandleWaits()) return;
        // A child that has no widget and is not waiting for one is left out of the order.
        if (child->Handle())
            children.push_back({child, child->Top(), child->Top() + child->Height(), child->Left(),
                                child->Left() + child->Width()});
    }
    // One overlapping pair leaves the whole container as it is, because raising widgets would
    // change which of them is on top.
    for (size_t i = 0; i < children.size(); ++i)
        for (size_t j = i + 1; j < children.size(); ++j)
            if (Overlap(children[i], children[j])) return;

    std::stable_sort(children.begin(), children.end(), [](const Placed& a, const Placed& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    std::vector<std::vector<Placed>> lines;
    for (const Placed& child : children) {
        // A child must share the line with every member, not just the last. With spans 0 to 20, 8
        // to 28 and 16 to 36, neighbours match but the third does not match the first, so it
        // starts a new line.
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
        // Within a line a slightly lower label at the left comes before a higher edit box to its
        // right, which the sort by top had put first.
        std::stable_sort(line.begin(), line.end(),
                         [](const Placed& a, const Placed& b) { return a.left < b.left; });
        for (const Placed& child : line) child.control->Handle()->raise();
    }
}

// A container left unsorted because of an overlap does not keep the containers inside it from
// being arranged.
void ArrangeTree(TWinControl& container) {
    ArrangeChildren(container);
    for (TControl* child : container.Controls())
        if (auto* inner = dynamic_cast<TWinControl*>(child); inner && !inner->Controls().empty())
            ArrangeTree(*inner);
}

}  // namespace

void InstallAccessibility() { InstallAccessibleFactory(&OwnRoleOf); }

void ArrangeReadingOrder(TForm& form) {
    ArrangeTree(form);
    QWidget* bar = form.MenuBarHandle();
    if (!bar || !bar->parentWidget()) return;
    // Children are listed from the bottom of the stack up, so going under the first widget makes
    // the bar first. The loop must end there, since stackUnder reorders the very list it walks.
    for (QObject* sibling : bar->parentWidget()->children())
        if (sibling->isWidgetType()) {
            if (sibling != bar) bar->stackUnder(static_cast<QWidget*>(sibling));
            break;
        }
}

// The search starts at the parent and stops at the nearest form; a control without a widget or
// outside a form announces nothing.
void QueueAnnouncement(TControl& control) {
    if (!control.Handle()) return;
    TWinControl* window = control.Parent();
    while (window && !dynamic_cast<TForm*>(window)) window = window->Parent();
    if (!window || !window->ClientHandle()) return;
    QueueWindowAnnouncement(window->ClientHandle(), control.Handle(), &SpokenTextOf);
}

}  // namespace vcl
