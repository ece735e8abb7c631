// Whole runs of the program's start-up sequence, one per process:
//   program_run_test normal   - closing the main window ends the run with 0,
//                               windows destroyed last created first
//   program_run_test failing  - a fault while creating the windows shows the
//                               "Application Error" box and gives 1

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "app/startup.h"
#include "runtime/faults.h"

namespace {

// Both counters are filled by Check and read by main once the scenario is over; failures alone
// decides the exit status.
int failures = 0;
int passes = 0;

// A mismatch is printed and counted but does not stop the run, so one run lists every difference.
void Check(bool ok, const std::string& what, const std::string& got, const std::string& want) {
    if (ok) {
        ++passes;
        return;
    }
    ++failures;
    std::printf("FAIL %s\n  got:  %s\n  want: %s\n", what.c_str(), got.c_str(), want.c_str());
}

void CheckEqual(const std::string& what, const std::string& got, const std::string& want) {
    Check(got == want, what, got, want);
}

// The value returned is 0 whatever happens; the outcome is in the counters.
int NormalRun(int argc, char** argv) {
    // Declared outside the run because the windows append to it while they are destroyed, which is
    // after the start-up callback has returned.
    std::string destroyed;
    const int code = app::RunProgram(argc, argv, vcl::TWindowState::wsNormal, [&] {
        app::CreateWindows();
        CheckEqual("secondary windows wait for the main one",
                   Form2->FontWorkWaiting() && Form3->FontWorkWaiting() ? "waiting" : "done",
                   "waiting");
        // Each window adds its digit when its widget goes. Creation in the order 1, 2, 3 must
        // therefore leave "321".
        for (auto [form, name] :
             {std::pair<vcl::TForm*, const char*>{Form1, "1"}, {Form2, "2"}, {Form3, "3"}})
            QObject::connect(form->Handle(), &QObject::destroyed,
                             [&destroyed, name] { destroyed += name; });
        // Once the loop runs: the other windows' waiting work gets done without
        // showing them; then open them, then close the main one.
        QTimer::singleShot(0, [] {
            CheckEqual("main window shown by the loop", Form1->Visible() ? "visible" : "hidden",
                       "visible");
            // The wait is limited to ten seconds, so work that never finishes gives a failed check
            // instead of a hanging test.
            const QDeadlineTimer patience(10000);
            while ((Form2->FontWorkWaiting() || Form3->FontWorkWaiting()) && !patience.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            CheckEqual("waiting work done by the loop",
                       Form2->FontWorkWaiting() || Form3->FontWorkWaiting() ? "waiting" : "done",
                       "done");
            CheckEqual("solver menu bar made", Form2->MenuBarHandle() ? "made" : "none", "made");
            CheckEqual("other windows still hidden",
                       Form2->Visible() || Form3->Visible() ? "shown" : "hidden", "hidden");
            // The other two are open when the main window closes, so the run must end although
            // windows are still visible.
            Form2->Show();
            Form3->Show();
            Form1->Close();
        });
    });
    CheckEqual("exit code", std::to_string(code), "0");
    CheckEqual("destruction order", destroyed, "321");
    return 0;
}

// The fault is thrown from the start-up callback with Form1 already made, so the run fails halfway
// through creating its windows.
int FailingRun(int argc, char** argv) {
    std::vector<vcl::TMessageBoxRequest> boxes;
    const int code = app::RunProgram(argc, argv, vcl::TWindowState::wsNormal, [&] {
        // The hook keeps whole requests, not just texts, because the title is checked as well.
        vcl::Application->SetMessageBoxHook(
            [&boxes](const vcl::TMessageBoxRequest& r) { boxes.push_back(r); });
        vcl::Application->CreateForm(Form1);
        throw runtime::EConvertError("Error creating window");
    });
    CheckEqual("exit code", std::to_string(code), "1");
    CheckEqual("boxes shown", std::to_string(boxes.size()), "1");
    // With no box the count check has already failed, and reading the first element would be
    // undefined.
    if (!boxes.empty()) {
        CheckEqual("box title", boxes[0].caption, "Application Error");
        CheckEqual("box text", boxes[0].text,
                   "Exception EConvertError in module program_run_test.\nError creating window");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A missing argument becomes an empty scenario, which matches neither name and ends in the
    // usage text with status 2, apart from the 1 of failed checks.
    const std::string scenario = argc > 1 ? argv[1] : "";
    if (scenario == "normal")
        NormalRun(argc, argv);
    else if (scenario == "failing")
        FailingRun(argc, argv);
    else {
        std::printf("usage: program_run_test normal|failing\n");
        return 2;
    }
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
