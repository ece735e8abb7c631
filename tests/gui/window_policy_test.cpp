// How the program's windows behave as a whole, as sequences of events: one
// row per situation the window managers produce, each step what the manager,
// the user or the program did and what the program must then request. A
// small scene stands for the desktop: it keeps what each window shows and
// the stacking order, and carries the requests out as a manager would. No X
// server and no clock.

#include "vcl/window_policy.h"

#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "gui_test_main.h"
#include "vcl/application.h"

using vcl::TManagedState;
using vcl::TProgramState;
using vcl::TWindowFacts;
using vcl::TWindowId;
using vcl::TWindowPolicy;
using vcl::TWindowRequests;

namespace {

// The numbers start at 1, so that 0 in a step can stand for no particular window.
constexpr TWindowId kWelcome = 1, kSolver = 2, kTeachers = 3;

// One line of a scenario. The rows fill it by position and leave off what they do not need, so the
// order of the fields matters to all of them.
struct Step {
    enum class TKind {
        Show,               // the program shows the window (maps it if hidden)
        Taken,              // the manager has taken the window on
        LetGo,              // the manager has let the window go
        Active,             // the manager reports the window active, and it is
        Close,              // the active window closes (the program withdraws it)
        Minimize,           // the user minimises the window (the main one: the program)
        MinimizeElsewhere,  // the main window reported iconic, another window on another workspace
        WorkspaceShown,     // the manager shows a workspace: the main window stays iconic
        Restore,            // the user restores the main window from its task-bar entry
        Restack,            // the manager restacks: `order`, highest first
        UserChose,          // a key or button pressed in the program
    };
    TKind kind;
    TWindowId window = 0;
    // Compared as a whole after the step. Left empty, it says that the policy must ask for
    // nothing, which is checked just as strictly.
    TWindowRequests expect = {};
    // Read by Restack alone; an empty list there stands for a stacking order that is not known.
    std::vector<TWindowId> order = {};
};

// The expectation used most: activate one window, after raising the listed ones from lowest to
// highest.
TWindowRequests Activates(TWindowId window, std::vector<TWindowId> raise = {}) {
    TWindowRequests requests;
    requests.raise = std::move(raise);
    requests.activate = window;
    return requests;
}

// Plays the desktop around the policy under test. Apply() changes the facts as the event would,
// tells the policy, then carries out what it asks for, so each step starts from the result of the
// one before. facts_ holds the windows' states and stacking_ their order, highest first.
class Scene {
  public:
    // Without a manager the policy has nobody to wait for, and rows with `managed` false expect
    // its requests at once.
    explicit Scene(bool managed) {
        policy_.SetManaged(managed);
        for (TWindowId id : {kWelcome, kSolver, kTeachers}) {
            policy_.Adopt(id);
            facts_.push_back({id, true, true, false, TManagedState::Normal});
        }
        // Shown one after another: the teachers window active, on top.
        stacking_ = {kTeachers, kSolver, kWelcome};
        // The order of these calls is the history the policy falls back on when the stacking order
        // is unknown: teachers last, the solver window before it.
        policy_.Activated(kWelcome);
        policy_.Activated(kSolver);
        policy_.Activated(kTeachers);
    }

    // Returns what the policy asked for, so that the row can compare it; by then the scene has
    // already carried it out.
    TWindowRequests Apply(const Step& step) {
        using enum Step::TKind;
        // Steps without a window get the welcome window's facts, so that the reference is always
        // bound; they do not use it. The reference stays valid because facts_ does not grow after
        // the constructor.
        TWindowFacts& f = Of(step.window ? step.window : kWelcome);
        TWindowRequests requests;
        switch (step.kind) {
            case Show:
                // Only a hidden window is mapped, and it counts as Withdrawn until a Taken step.
                // One that is already visible keeps its state, so a minimised window stays iconic
                // when shown.
                if (!f.visible) {
                    f.visible = true;
                    f.manager = TManagedState::Withdrawn;
                }
                requests = policy_.Shown(step.window, facts_);
                break;
            case Taken:
                // The manager takes a window on in the state it was left in. Windows mapped by
                // CarryOut() are no longer minimised, so they come back as Normal.
                f.manager = f.minimized ? TManagedState::Iconic : TManagedState::Normal;
                requests = policy_.ManagerStateChanged(step.window, f.manager);
                break;
            case LetGo:
                f.manager = TManagedState::Withdrawn;
                requests = policy_.ManagerStateChanged(step.window, f.manager);
                break;
            case Active:
                // Two calls for one event: the first records the window as the latest active one,
                // the second passes on the manager's report and may bring requests.
                policy_.Activated(step.window);
                requests = policy_.ManagerActivated(step.window);
                break;
            case Close:
                // Asked while the window still counts as visible, then told that it is hidden. The
                // policy chooses the successor from the facts as they were before the window went.
                requests = policy_.Leaving(step.window, TWindowPolicy::TLeaving::BeingWithdrawn,
                                           facts_, stacking_);
                f.visible = false;
                Merge(requests, policy_.Hidden(step.window));
                break;
            case Minimize:
                f.minimized = true;
                f.manager = TManagedState::Iconic;
                requests = policy_.ManagerStateChanged(step.window, f.manager);
                // The main window is reported twice, as a window whose state changed and as the
                // main one gone iconic. Merge() makes sure that only one of the calls asks for
                // something.
                if (step.window == kWelcome)
                    Merge(requests, policy_.MainWindowIconic(false, true, facts_, stacking_));
                break;
            case MinimizeElsewhere:
                f.minimized = true;
                f.manager = TManagedState::Iconic;
                requests = policy_.MainWindowIconic(true, true, facts_, stacking_);
                break;
            case WorkspaceShown:
                requests = policy_.DesktopChanged(true, facts_, stacking_);
                break;
            case Restore:
                f.minimized = false;
                f.manager = TManagedState::Normal;
                // The main window goes on top first, so that the windows the policy then maps come
                // to lie above it.
                Raise(kWelcome);
                requests = policy_.ProgramStateChanged(TProgramState::Restored, facts_, stacking_);
                break;
            case Restack: {
                stacking_ = step.order;
                std::vector<TWindowId> visible;
                // Restacked() gives the windows whose order the policy wants to know; hidden ones
                // are dropped, as they have no place in the stacking.
                for (TWindowId id : policy_.Restacked())
                    if (Of(id).visible) visible.push_back(id);
                requests = policy_.StackingChanged(visible, stacking_);
                break;
            }
            case UserChose:
                // Nothing is returned here, so the step expects empty requests; the effect shows
                // in what later steps no longer ask for.
                policy_.UserChose();
                break;
        }
        CarryOut(requests);
        return requests;
    }

    const std::vector<TWindowId>& Stacking() const { return stacking_; }

  private:
    // There is no check for a missing id: the search result is dereferenced directly, so the id
    // must be one of the three adopted windows.
    TWindowFacts& Of(TWindowId id) {
        return *std::find_if(facts_.begin(), facts_.end(),
                             [id](const TWindowFacts& f) { return f.id == id; });
    }
    // Taking the id out first keeps each window in the list once. Raising 1 in {3, 2, 1} gives {1,
    // 3, 2}; a window that was hidden and is not in the list is just put on top.
    void Raise(TWindowId id) {
        std::erase(stacking_, id);
        stacking_.insert(stacking_.begin(), id);
    }
    // Joins the answers of two policy calls made for one event. If both ask for something the test
    // fails here, but the macro leaves only this function, so sequences() looks for the failure
    // after each step.
    static void Merge(TWindowRequests& into, const TWindowRequests& more) {
        if (more.Empty()) return;
        QVERIFY2(into.Empty(), "two events both asked for something");
        into = more;
    }
    // As a manager would: what is hidden leaves the stacking order, what is
    // mapped comes back on top, not yet taken on.
    void CarryOut(const TWindowRequests& requests) {
        for (TWindowId id : requests.hide) {
            Of(id).visible = false;
            Of(id).manager = TManagedState::Withdrawn;
            std::erase(stacking_, id);
        }
        // Each window goes on top of the one before, so the last in the list ends highest: mapping
        // {2, 3} over {1} gives {3, 2, 1}.
        for (TWindowId id : requests.mapQuietly) {
            Of(id).visible = true;
            Of(id).minimized = false;
            Of(id).manager = TManagedState::Withdrawn;
            Raise(id);
        }
        for (TWindowId id : requests.raise)
            if (Of(id).visible) Raise(id);
        // The window to activate is raised after the others and so ends on top. A demand for
        // attention changes neither the facts nor the stacking, so nothing is done for it.
        if (requests.activate && Of(*requests.activate).visible) Raise(*requests.activate);
    }

    TWindowPolicy policy_;
    std::vector<TWindowFacts> facts_;
    std::vector<TWindowId> stacking_;
};

// Text for the failure message, for example "hide [2,3] map [] raise [] activate none attention
// none".
std::string Describe(const TWindowRequests& r) {
    auto list = [](const std::vector<TWindowId>& ids) {
        std::string text;
        for (TWindowId id : ids) {
            if (!text.empty()) text += ',';
            text += std::to_string(id);
        }
        return "[" + text + "]";
    };
    auto one = [](const std::optional<TWindowId>& id) {
        return id ? std::to_string(*id) : std::string("none");
    };
    return "hide " + list(r.hide) + " map " + list(r.mapQuietly) + " raise " + list(r.raise) +
           " activate " + one(r.activate) + " attention " + one(r.attention);
}

}  // namespace

// QFETCH and the test columns keep their values in a QVariant, which has to know the type. The
// declaration must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<Step>)

class WindowPolicyTest : public QObject {
    Q_OBJECT

  private slots:
    void sequences_data() {
        QTest::addColumn<bool>("managed");
        QTest::addColumn<std::vector<Step>>("steps");
        using enum Step::TKind;
        // The one expectation with a demand for attention and no activation.
        TWindowRequests attention;
        attention.attention = kSolver;

        // Nothing is asked for while the manager still holds the closing window or has not yet
        // taken on the new one. Each activation waits for the manager's LetGo or Taken.
        QTest::newRow("a window shown again is asked for once the manager has it")
            << true
            << std::vector<Step>{{Close, kTeachers, {}},
                                 {LetGo, kTeachers, Activates(kSolver)},
                                 {Show, kTeachers},
                                 {Taken, kTeachers, Activates(kTeachers)}};
        // No manager means no LetGo or Taken steps, so the same two activations come with Close
        // and Show themselves.
        QTest::newRow("without a window manager, asked for at once")
            << false
            << std::vector<Step>{{Close, kTeachers, Activates(kSolver)},
                                 {Show, kTeachers, Activates(kTeachers)}};
        QTest::newRow("shown while iconic: stays so, demands attention")
            << true
            << std::vector<Step>{
                   {Minimize, kSolver}, {Show, kSolver, attention}, {Active, kSolver}};
        // The restacking puts the welcome window above the solver, which was active more recently.
        // Expecting the welcome window shows that the stacking order counts before the history.
        QTest::newRow("closing: the highest that can take it, once the closing one is let go")
            << true
            << std::vector<Step>{{Restack, 0, {}, {kTeachers, kWelcome, kSolver}},
                                 {Close, kTeachers},
                                 {LetGo, kTeachers, Activates(kWelcome)}};
        // With an empty stacking order the history decides: the welcome window was active just
        // before the teachers window, so it follows.
        QTest::newRow("closing, the stacking unknown: the most recently active")
            << true
            << std::vector<Step>{{Active, kWelcome},
                                 {Active, kTeachers},
                                 {Restack, 0, {}, {}},
                                 {Close, kTeachers},
                                 {LetGo, kTeachers, Activates(kWelcome)}};
        // The solver window is next in the order {3, 2, 1}, but it is minimised, so the choice
        // passes to the welcome window.
        QTest::newRow("closing: a minimised window does not take the activation")
            << true
            << std::vector<Step>{{Minimize, kSolver},
                                 {Close, kTeachers},
                                 {LetGo, kTeachers, Activates(kWelcome)}};
        // Without the user's choice the last step would activate the solver window, as in the
        // first row; here it must ask for nothing.
        QTest::newRow("the user chooses before the manager lets the closing one go")
            << true << std::vector<Step>{{Close, kTeachers}, {UserChose}, {LetGo, kTeachers}};

        // Lowest first: from the stacking {3, 2, 1} the solver window comes before the teachers
        // window. Mapping in the same order puts the teachers window back on top.
        TWindowRequests hideBoth;
        hideBoth.hide = {kSolver, kTeachers};
        TWindowRequests mapBoth;
        mapBoth.mapQuietly = {kSolver, kTeachers};
        // The windows return one by one, so nothing is raised or activated until the last of them
        // has been taken on. Then the order is asked for once, together with the activation.
        QTest::newRow("minimised and restored: the others leave and come back in their order")
            << true
            << std::vector<Step>{{Minimize, kWelcome, hideBoth},
                                 {Restore, kWelcome, mapBoth},
                                 {Taken, kWelcome},
                                 {Taken, kSolver},
                                 {Taken, kTeachers, Activates(kTeachers, {kSolver, kTeachers})},
                                 {Active, kTeachers}};
        // The same rule for the stacking {2, 3, 1}: the teachers window is the lower one here and
        // is listed first.
        TWindowRequests hideTeachersOverSolver;
        hideTeachersOverSolver.hide = {kTeachers, kSolver};
        TWindowRequests mapTeachersThenSolver;
        mapTeachersThenSolver.mapQuietly = {kTeachers, kSolver};
        // The teachers window was active last, but the user had minimised it. It is mapped again
        // under the solver window, and the solver window, highest in the order, gets the
        // activation.
        QTest::newRow("restored: a window the user minimised alone comes back too, not active")
            << true
            << std::vector<Step>{{Active, kSolver},
                                 {Restack, 0, {}, {kSolver, kTeachers, kWelcome}},
                                 {Active, kTeachers},
                                 {Minimize, kTeachers},
                                 {Restack, 0, {}, {kSolver, kTeachers, kWelcome}},
                                 {Minimize, kWelcome, hideTeachersOverSolver},
                                 {Restore, kWelcome, mapTeachersThenSolver},
                                 {Taken, kTeachers},
                                 {Taken, kSolver, Activates(kSolver, {kTeachers, kSolver})}};
        TWindowRequests raiseAgain;
        raiseAgain.raise = {kSolver, kTeachers};
        // The manager keeps putting the solver window over the teachers window. The first two
        // times the policy asks again for its own order; from the third on it gives in, so the two
        // cannot go on answering each other for ever.
        QTest::newRow("restored: the manager restacks the order given, answered twice")
            << true
            << std::vector<Step>{{Minimize, kWelcome, hideBoth},
                                 {Restore, kWelcome, mapBoth},
                                 {Taken, kSolver},
                                 {Taken, kTeachers, Activates(kTeachers, {kSolver, kTeachers})},
                                 {Restack, 0, raiseAgain, {kSolver, kTeachers, kWelcome}},
                                 {Restack, 0, raiseAgain, {kSolver, kTeachers, kWelcome}},
                                 {Restack, 0, {}, {kSolver, kTeachers, kWelcome}},
                                 {Restack, 0, {}, {kSolver, kTeachers, kWelcome}}};
        // The first restacking shows the wanted order in place, which settles it. The swap after
        // that gets no answer, although the same order would have been corrected before.
        QTest::newRow("restored: once the order stands, a later change is someone's choice")
            << true
            << std::vector<Step>{{Minimize, kWelcome, hideBoth},
                                 {Restore, kWelcome, mapBoth},
                                 {Taken, kSolver},
                                 {Taken, kTeachers, Activates(kTeachers, {kSolver, kTeachers})},
                                 {Restack, 0, {}, {kTeachers, kSolver, kWelcome}},
                                 {Restack, 0, {}, {kSolver, kTeachers, kWelcome}}};
        // The same restored windows, but a key or button comes before the manager's new order, so
        // even a teachers window at the very bottom is left there.
        QTest::newRow("restored: the user's choice ends the restacking")
            << true
            << std::vector<Step>{{Minimize, kWelcome, hideBoth},
                                 {Restore, kWelcome, mapBoth},
                                 {Taken, kSolver},
                                 {Taken, kTeachers, Activates(kTeachers, {kSolver, kTeachers})},
                                 {UserChose},
                                 {Restack, 0, {}, {kSolver, kWelcome, kTeachers}}};
        // Going iconic asks for nothing by itself here. The other windows are hidden when the
        // workspace is shown, and showing a workspace again asks for nothing more.
        QTest::newRow("the main window iconic while another workspace comes: decided then")
            << true
            << std::vector<Step>{{MinimizeElsewhere, kWelcome},
                                 {WorkspaceShown, 0, hideBoth},
                                 {WorkspaceShown, 0}};
    }

    void sequences() {
        QFETCH(bool, managed);
        QFETCH(std::vector<Step>, steps);
        // A new scene for each row, so no row depends on the steps of another.
        Scene scene(managed);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            const TWindowRequests got = scene.Apply(step);
            // Catches a failure recorded inside Merge(), which could not leave this function by
            // itself.
            if (QTest::currentTestFailed()) return;
            // The first difference ends the row, because the later steps build on the state this
            // one left. Steps are counted from 0 in the message.
            if (!(got == step.expect))
                QFAIL(qPrintable(QStringLiteral("step %1: %2, expected %3")
                                     .arg(i)
                                     .arg(QString::fromStdString(Describe(got)))
                                     .arg(QString::fromStdString(Describe(step.expect)))));
        }
    }
};

RESOLVENTE_GUI_TEST_MAIN(WindowPolicyTest)
#include "window_policy_test.moc"
