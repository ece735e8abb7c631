// When the program's request to activate a window goes to the window
// manager, as sequences of events: one row per situation the managers
// produce, no X server and no clock.

#include "vcl/activation_order.h"

#include <QTest>
#include <optional>
#include <vector>

#include "gui_test_main.h"
#include "vcl/application.h"

using vcl::TActivationOrder;
using vcl::TManagedState;
using vcl::TWindowId;

namespace {

// The numbers start at 1 because 0 stands for a window of another program, or none, in the last
// data row.
constexpr TWindowId kWelcome = 1, kSolver = 2, kTeachers = 3;

// One event and the window it should make the program ask for, if any. A
// request awaits the windows it maps with it; RequestShown finds them shown
// already.
struct Event {
    // Iconic, Taken and LetGo are states reported by the window manager, whereas Hidden is the
    // program's own doing. The order treats LetGo and Hidden differently, so they cannot be
    // merged.
    enum class TKind {
        Request,
        RequestShown,
        Taken,
        Iconic,
        LetGo,
        ManagerActivated,
        UserChose,
        Hidden
    };
    TKind kind;
    // Stays 0 for UserChose, which concerns no particular window.
    TWindowId window = 0;
    std::vector<TWindowId> mapped = {};
    // Windows the program is closing along with the request, which then waits until the manager
    // lets them go.
    std::vector<TWindowId> withdrawn = {};
    // Left empty, it demands that nothing is asked for, so a needless request fails a row just as
    // a missing one does. In the rows it is the fifth value, after the two lists.
    std::optional<TWindowId> asks = std::nullopt;
};

// Turns one table entry into one call on the order and hands back the window it wants activated.
std::optional<TWindowId> Apply(TActivationOrder& order, const Event& event) {
    using enum Event::TKind;
    switch (event.kind) {
        case RequestShown:
            // The empty third argument is the list of windows to wait for. The mapped ones are
            // still passed, since their later activations have to be answered.
            return order.Request(event.window, event.mapped, {}, event.withdrawn);
        case Request:
            return order.Request(event.window, event.mapped, event.mapped, event.withdrawn);
        case Taken:
            return order.StateChanged(event.window, TManagedState::Normal);
        case Iconic:
            return order.StateChanged(event.window, TManagedState::Iconic);
        case LetGo:
            return order.StateChanged(event.window, TManagedState::Withdrawn);
        case ManagerActivated:
            return order.ManagerActivated(event.window);
        case UserChose:
            order.UserChose();
            // The call gives no window back, so a row that expects one here would fail.
            return std::nullopt;
        case Hidden:
            return order.Gone(event.window);
    }
    return std::nullopt;
}

}  // namespace

// Lets the event lists pass through QVariant into the test's data column. The macro has to stand
// outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(std::vector<Event>)

class ActivationOrderTest : public QObject {
    Q_OBJECT

  private slots:
    void sequences_data() {
        QTest::addColumn<std::vector<Event>>("events");
        using enum Event::TKind;
        // Nothing is mapped or withdrawn, so there is nothing to wait for and the request itself
        // gives the window.
        QTest::newRow("a window already managed: asked for at once")
            << std::vector<Event>{{Request, kSolver, {}, {}, kSolver}, {ManagerActivated, kSolver}};
        // A LetGo for the window being mapped does not end the wait; only Taken does.
        QTest::newRow("a window just mapped: asked for once the manager has it")
            << std::vector<Event>{{Request, kTeachers, {kTeachers}},
                                  {LetGo, kTeachers},
                                  {Taken, kTeachers, {}, {}, kTeachers}};
        // The user's choice drops the waiting request, so the Taken that would have released it
        // gives nothing.
        QTest::newRow("the user chooses another window before the manager has it")
            << std::vector<Event>{{Request, kTeachers, {kTeachers}},
                                  {UserChose},
                                  {Taken, kTeachers},
                                  {ManagerActivated, kSolver}};
        // Here the request has already gone out; the choice still has an effect, as the activation
        // of another window is no longer answered by asking again.
        QTest::newRow("the user chooses another window after the request went")
            << std::vector<Event>{{Request, kTeachers, {kTeachers}},
                                  {Taken, kTeachers, {}, {}, kTeachers},
                                  {UserChose},
                                  {ManagerActivated, kSolver}};
        // kSolver being taken is not enough, as kTeachers is still awaited. Once kWelcome has been
        // active, the late activations of the two mapped windows are still answered, each by
        // asking for kWelcome again.
        QTest::newRow("restored: asked for once every window mapped again is managed")
            << std::vector<Event>{
                   {Request, kWelcome, {kSolver, kTeachers}},      {Taken, kSolver},
                   {Taken, kTeachers, {}, {}, kWelcome},           {ManagerActivated, kWelcome},
                   {ManagerActivated, kSolver, {}, {}, kWelcome},  {ManagerActivated, kWelcome},
                   {ManagerActivated, kTeachers, {}, {}, kWelcome}};
        QTest::newRow("restored, the others already shown again: asked for at once, then answered")
            << std::vector<Event>{{RequestShown, kWelcome, {kSolver}, {}, kWelcome},
                                  {ManagerActivated, kWelcome},
                                  {ManagerActivated, kSolver, {}, {}, kWelcome},
                                  {ManagerActivated, kWelcome}};
        // Same start as a restore, but UserChose comes before kSolver turns active, so that
        // activation is taken as wanted and left alone.
        QTest::newRow("restored: after the window was active, the user's choice stands")
            << std::vector<Event>{{Request, kWelcome, {kSolver}},
                                  {Taken, kSolver, {}, {}, kWelcome},
                                  {ManagerActivated, kWelcome},
                                  {UserChose},
                                  {ManagerActivated, kSolver}};
        // kWelcome is not among the windows mapped with the request, so its activation after
        // kTeachers was active counts as a choice. It ends the matter: even kSolver, which was
        // mapped, is not answered afterwards.
        QTest::newRow("restored: another window chosen after the window was active ends it")
            << std::vector<Event>{{Request, kTeachers, {kSolver}},
                                  {Taken, kSolver, {}, {}, kTeachers},
                                  {ManagerActivated, kTeachers},
                                  {ManagerActivated, kWelcome},
                                  {ManagerActivated, kSolver}};
        // The limit holds for each activating window on its own: kSolver is answered twice and
        // then left alone, while the first activation of kTeachers still gets an answer.
        QTest::newRow("the manager activates a window of its choice instead: asked again, twice")
            << std::vector<Event>{{Request, kWelcome, {kSolver}},
                                  {Taken, kSolver, {}, {}, kWelcome},
                                  {ManagerActivated, kSolver, {}, {}, kWelcome},
                                  {ManagerActivated, kSolver, {}, {}, kWelcome},
                                  {ManagerActivated, kSolver},
                                  {ManagerActivated, kTeachers, {}, {}, kWelcome}};
        // Neither hiding kTeachers nor a late Taken for it releases the request; only LetGo does.
        // kWelcome is answered while kSolver has not yet been active, and no longer once it has.
        QTest::newRow("closing: asked for once the manager has let the closing one go")
            << std::vector<Event>{{Request, kSolver, {}, {kTeachers}},
                                  {Hidden, kTeachers},
                                  {Taken, kTeachers},
                                  {LetGo, kTeachers, {}, {}, kSolver},
                                  {ManagerActivated, kWelcome, {}, {}, kSolver},
                                  {ManagerActivated, kSolver},
                                  {ManagerActivated, kWelcome}};
        // Iconic ends the request for good: neither a later Taken nor the activation of another
        // window revives it.
        QTest::newRow("a window the manager keeps iconic stays so")
            << std::vector<Event>{{Request, kSolver, {kSolver}},
                                  {Iconic, kSolver},
                                  {Taken, kSolver},
                                  {ManagerActivated, kWelcome}};
        // Hiding the target itself drops the request, so the Taken that arrives late finds nothing
        // to release.
        QTest::newRow("the window asked for is hidden meanwhile") << std::vector<Event>{
            {Request, kTeachers, {kTeachers}}, {Hidden, kTeachers}, {Taken, kTeachers}};
        // Hiding an awaited window counts as the end of waiting for it. kSolver has been taken
        // already, so the request goes out on the Hidden event itself.
        QTest::newRow("a window mapped with it is hidden meanwhile: no longer awaited")
            << std::vector<Event>{{Request, kWelcome, {kSolver, kTeachers}},
                                  {Taken, kSolver},
                                  {Hidden, kTeachers, {}, {}, kWelcome}};
        // The Taken for kSolver must give nothing, since its request was replaced; only kTeachers
        // is still waited for.
        QTest::newRow("a later request replaces one still waiting")
            << std::vector<Event>{{Request, kSolver, {kSolver}},
                                  {Request, kTeachers, {kTeachers}},
                                  {Taken, kSolver},
                                  {Taken, kTeachers, {}, {}, kTeachers}};
        // Window 0 is active before kSolver ever was, yet it brings no second request, unlike a
        // window of the program.
        QTest::newRow("another program's window or none, reported active, changes nothing")
            << std::vector<Event>{{Request, kSolver, {}, {}, kSolver},
                                  {ManagerActivated, 0},
                                  {ManagerActivated, kSolver},
                                  {ManagerActivated, kWelcome}};
    }
    void sequences() {
        QFETCH(std::vector<Event>, events);
        // One object takes the whole row, because the answer to an event depends on those before
        // it.
        TActivationOrder order;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::optional<TWindowId> asked = Apply(order, events[i]);
            // Compares the optionals, so nothing and a window also differ. QFAIL leaves at the
            // first mismatch, whose index counts from 0; later events would only run on a state
            // that is already wrong.
            if (asked != events[i].asks)
                QFAIL(qPrintable(QStringLiteral("event %1: asked for %2, expected %3")
                                     .arg(i)
                                     .arg(asked ? QString::number(*asked) : QStringLiteral("none"))
                                     .arg(events[i].asks ? QString::number(*events[i].asks)
                                                         : QStringLiteral("none"))));
        }
    }
};

RESOLVENTE_GUI_TEST_MAIN(ActivationOrderTest)
#include "activation_order_test.moc"
