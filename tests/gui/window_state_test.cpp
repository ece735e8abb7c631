// The rules the layer follows to keep its windows reachable on an X11
// desktop: which workspace a window is brought to, and when a window that
// keeps out of the task bar gets an entry.

#include <QTest>

#include "gui_test_main.h"
#include "vcl/application.h"
#include "vcl/desktop/x11/window_rules.h"

using vcl::desktop::TWmState;
using vcl::desktop::x11::TSkipsTaskBar;
using vcl::desktop::x11::TTaskBarChange;
using vcl::desktop::x11::TTaskBarWhileIconic;

// The columns of a QTest data table travel through Qt's meta-type system, so the type has to be
// registered, at global scope, before addColumn and QFETCH name it.
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

namespace {

// Stands in the window column for a window shown on every workspace, so it must not be compared as
// an ordinary workspace number.
constexpr std::uint32_t kAll = 0xFFFFFFFF;

// One state change fed to the rule, with the answer expected. skips is the window's setting at
// that moment, so once a step has answered DropSkip the next step passes No.
struct Step {
    std::uint32_t window;
    TWmState state;
    TSkipsTaskBar skips;
    TTaskBarChange expected;
};

}  // namespace

// Kept out of the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(std::vector<Step>)

class WindowStateTest : public QObject {
    Q_OBJECT

  private slots:
    void workspace_data() {
        QTest::addColumn<std::optional<std::uint32_t>>("window");
        QTest::addColumn<std::optional<std::uint32_t>>("current");
        QTest::addColumn<std::optional<std::uint32_t>>("moveTo");
        using O = std::optional<std::uint32_t>;
        QTest::newRow("on the current workspace") << O(2) << O(2) << O();
        // Workspace 0 is a real target. O(0) means move to the first one and O() means stay, which
        // is why the answer is an optional and not a plain number.
        QTest::newRow("on another, to the current") << O(3) << O(0) << O(0);
        QTest::newRow("on another, to the current (not 0)") << O(0) << O(2) << O(2);
        // The two values differ, yet no move is wanted: a bare "window != current" would wrongly
        // answer 1 here.
        QTest::newRow("on every workspace") << O(kAll) << O(1) << O();
        QTest::newRow("no workspace said for the window") << O() << O(1) << O();
        QTest::newRow("no current workspace said") << O(1) << O() << O();
    }
    void workspace() {
        QFETCH(std::optional<std::uint32_t>, window);
        QFETCH(std::optional<std::uint32_t>, current);
        QFETCH(std::optional<std::uint32_t>, moveTo);
        QCOMPARE(vcl::desktop::x11::WorkspaceToMoveTo(window, current), moveTo);
    }

    // Steps in order, two windows interleaved where it matters.
    void taskBarWhileIconic_data() {
        QTest::addColumn<std::vector<Step>>("steps");
        using enum TWmState;
        using enum TTaskBarChange;
        const auto yes = TSkipsTaskBar::Yes;
        const auto no = TSkipsTaskBar::No;
        QTest::newRow("minimised and restored") << std::vector<Step>{
            {1, Normal, yes, None}, {1, Iconic, yes, DropSkip}, {1, Normal, no, RestoreSkip}};
        QTest::newRow("twice") << std::vector<Step>{{1, Iconic, yes, DropSkip},
                                                    {1, Normal, no, RestoreSkip},
                                                    {1, Iconic, yes, DropSkip},
                                                    {1, Normal, no, RestoreSkip}};
        // The second Iconic changes nothing, but it must not wipe the record of the first drop
        // either, or the last step would answer None.
        QTest::newRow("iconic again while dropped") << std::vector<Step>{
            {1, Iconic, yes, DropSkip}, {1, Iconic, no, None}, {1, Normal, no, RestoreSkip}};
        // Normal with No gave RestoreSkip in the rows above and gives None here. The inputs alone
        // can't tell the cases apart, so the rule has to remember which windows it dropped.
        QTest::newRow("a window with its own entry is left alone")
            << std::vector<Step>{{1, Iconic, no, None}, {1, Normal, no, None}};
        QTest::newRow("withdrawn while iconic: forgotten, not restored") << std::vector<Step>{
            {1, Iconic, yes, DropSkip}, {1, Withdrawn, no, None}, {1, Normal, yes, None}};
        // Restoring window 2 must leave the record of window 1 in place; a single shared flag
        // would fail at the last step.
        QTest::newRow("each window for itself") << std::vector<Step>{{1, Iconic, yes, DropSkip},
                                                                     {2, Iconic, yes, DropSkip},
                                                                     {2, Normal, no, RestoreSkip},
                                                                     {1, Iconic, no, None},
                                                                     {1, Normal, no, RestoreSkip}};
    }
    void taskBarWhileIconic() {
        QFETCH(std::vector<Step>, steps);
        // One rule object serves all steps of a row, since it carries the memory between them, and
        // each row starts with a fresh one.
        TTaskBarWhileIconic rule;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            // Stops at the first wrong answer, because later steps build on it. The message counts
            // steps from 1.
            QVERIFY2(rule.StateChanged(step.window, step.state, step.skips) == step.expected,
                     qPrintable(QStringLiteral("step %1").arg(i + 1)));
        }
    }
};

RESOLVENTE_GUI_TEST_MAIN(WindowStateTest)
#include "window_state_test.moc"
