// The solver window with a very large paste left in Ent_a and the caret in
// it: the CPU the program uses while nothing happens, and how soon it answers
// the user's next steps. Prints, for 10 s of nothing (the caret blinking), the
// CPU time and the longest time the program did not answer (the largest gap
// between ticks of a 10 ms timer); then, for each step (Tab to the next field,
// a click on another field, back into the long field, keys, a double click and
// typing in it, a click on "Resolver"), the
// longest gap from the step until the loop is idle again, the step and its
// repaints included. Not a test: run by hand, e.g.
//   QT_QPA_PLATFORM=offscreen build/release/bench/paste/idle_field 10
// (megabytes; fractions allowed), or under Xvfb for a real window system.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "Unit2.h"
#include "app/startup.h"
#include "stall_watch.h"
#include "vcl/form.h"

namespace {

using bench::CpuMs;
using bench::StallWatch;

QLineEdit* FieldOf(vcl::TEdit* edit) { return static_cast<QLineEdit*>(edit->Handle()); }

QPoint Middle(vcl::TControl* control) { return control->Handle()->rect().center(); }

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    vcl::TApplication application(argc, argv);
    app::CreateWindows();
    Form2->Show();
    if (!QTest::qWaitForWindowExposed(Form2->Handle())) return 1;
    Form2->Ent_a->SetFocus();
    QTest::qWait(200);

    StallWatch watch;
    // 10 s of nothing, the caret in the field: the CPU it costs and the
    // longest time without answering, the watch's own ticks included.
    const auto idle = [&](const char* name) {
        watch.Take();
        const long long start = CpuMs();
        QTest::qWait(10000);
        const long long used = CpuMs() - start;
        std::printf(
            "10 s idle, %-22s CPU %5lld ms (%.2f %% of a core), longest without answering %lld "
            "ms\n",
            name, used, static_cast<double>(used) / 100.0, static_cast<long long>(watch.Take()));
        return used;
    };
    // The floor: the same window and watch with an ordinary text in the field.
    QTest::keyClicks(FieldOf(Form2->Ent_a), QStringLiteral("-2.5"));
    const long long floor = idle("an ordinary text:");

    const auto length = static_cast<qsizetype>(megabytes * 1024 * 1024);
    QString text(length, QChar(u'7'));
    for (qsizetype i = 5; i < length; i += 10) text[i] = u'3';  // digits, as a typical paste
    QGuiApplication::clipboard()->setText(text);
    QLineEdit* field = FieldOf(Form2->Ent_a);
    field->clear();
    long long cpu = CpuMs();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(1000);  // the paste's repaints
    if (static_cast<qsizetype>(Form2->Ent_a->Text().size()) != length) {
        std::printf("the field holds %lld characters, not %lld\n",
                    static_cast<long long>(static_cast<qsizetype>(Form2->Ent_a->Text().size())),
                    static_cast<long long>(length));
        return 1;
    }
    std::printf("%.3g MB pasted (CPU %lld ms), the caret at its end\n", megabytes, CpuMs() - cpu);
    const long long pasted = idle("the paste:");
    std::printf("the paste's own share: %.2f %% of a core\n",
                static_cast<double>(pasted - floor) / 100.0);

    // Each step runs from the loop, as the user's input does; the gap it
    // leaves is what the user waits for the window to answer.
    const auto step = [&](const char* name, const std::function<void()>& action,
                          vcl::TWinControl* focused) {
        QTest::qWait(600);
        watch.Take();
        cpu = CpuMs();
        QTimer::singleShot(0, action);
        QTest::qWait(1500);
        std::printf("%-36s longest without answering %6lld ms, CPU %6lld ms%s\n", name,
                    static_cast<long long>(watch.Take()), CpuMs() - cpu,
                    focused->Focused() ? "" : " (focus NOT where expected)");
    };
    QWidget* window = Form2->Handle();
    step(
        "Tab to the next field", [&] { QTest::keyClick(window->focusWidget(), Qt::Key_Tab); },
        Form2->Ent_b);
    step(
        "Shift+Tab back into the long field",
        [&] { QTest::keyClick(window->focusWidget(), Qt::Key_Backtab); }, Form2->Ent_a);
    step(
        "a click on another field",
        [&] { QTest::mouseClick(FieldOf(Form2->Ent_c), Qt::LeftButton, {}, Middle(Form2->Ent_c)); },
        Form2->Ent_c);
    step(
        "a click into the long field",
        [&] { QTest::mouseClick(field, Qt::LeftButton, {}, Middle(Form2->Ent_a)); }, Form2->Ent_a);
    step(
        "Left in the long field", [&] { QTest::keyClick(field, Qt::Key_Left); }, Form2->Ent_a);
    step(
        "End in the long field", [&] { QTest::keyClick(field, Qt::Key_End); }, Form2->Ent_a);
    step(
        "Ctrl+A in the long field", [&] { QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); },
        Form2->Ent_a);
    step(
        "Shift+Home in the long field",
        [&] { QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier); }, Form2->Ent_a);
    step(
        "a double click in the long field",
        [&] { QTest::mouseDClick(field, Qt::LeftButton, {}, Middle(Form2->Ent_a)); }, Form2->Ent_a);
    step(
        "a character typed in the long field", [&] { QTest::keyClick(field, Qt::Key_5); },
        Form2->Ent_a);
    step(
        "Ctrl+Z in the long field", [&] { QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); },
        Form2->Ent_a);
    // "Resolver" reports the text as not a number; the report is answered
    // at once here (its box is bench/paste/large_paste's).
    vcl::Application->SetMessageBoxHook([](const vcl::TMessageBoxRequest&) {});
    step(
        "a click on \"Resolver\"",
        [&] {
            QTest::mouseClick(Form2->BotResolver->Handle(), Qt::LeftButton, {},
                              Middle(Form2->BotResolver));
        },
        Form2->BotResolver);
    std::printf("field holds the paste: %s\n",
                static_cast<qsizetype>(Form2->Ent_a->Text().size()) == length ? "yes" : "NO");
    return 0;
}
