// How the solver window takes a very large paste: the text pasted into Ent_a
// with Ctrl+V, then "Resolver", the error report shown and closed with
// Escape. Prints, per phase, the longest time the program did not answer (the
// largest gap between ticks of a 10 ms timer), when the report appeared and
// was gone, and the resident memory. Not a test: run by hand, e.g.
//   QT_QPA_PLATFORM=offscreen build/release/bench/paste/large_paste 10
// (megabytes; fractions allowed), or under Xvfb for a real window system.
// With "field" after the size, the report is shown in a box holding only the
// ends of its text, which leaves the field's and the fault path's own share.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "Unit2.h"
#include "app/startup.h"
#include "stall_watch.h"
#include "vcl/form.h"

namespace {

// kB of the named line of /proc/self/status (VmRSS, VmHWM).
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    }
    return -1;
}

using bench::CpuMs;
using bench::StallWatch;

void Report(const char* phase, qint64 stall, qint64 took) {
    static long long lastCpu = CpuMs();
    const long long cpu = CpuMs();
    std::printf(
        "%-6s longest stall %6lld ms, took %6lld ms, CPU %6lld ms, RSS %5ld MB, peak %5ld MB\n",
        phase, static_cast<long long>(stall), static_cast<long long>(took), cpu - lastCpu,
        StatusKb("VmRSS") / 1024, StatusKb("VmHWM") / 1024);
    lastCpu = cpu;
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const bool fieldOnly = argc > 2 && std::string(argv[2]) == "field";
    if (std::getenv("NOBLINK")) QApplication::setCursorFlashTime(0);
    vcl::TApplication application(argc, argv);
    std::size_t reportLength = 0;
    if (fieldOnly) {
        vcl::Application->SetMessageBoxHook([&](const vcl::TMessageBoxRequest& request) {
            reportLength = request.text.size();
            const QString text = QString::fromStdString(request.text);
            QMessageBox box(QMessageBox::Critical, QString::fromStdString(request.caption),
                            text.left(60) + QStringLiteral(" … ") + text.right(60),
                            QMessageBox::Ok);
            box.exec();
        });
    }
    app::CreateWindows();
    Form2->Show();
    if (!QTest::qWaitForWindowExposed(Form2->Handle())) return 1;
    Form2->Ent_a->SetFocus();
    QTest::qWait(200);

    const auto length = static_cast<qsizetype>(megabytes * 1024 * 1024);
    QString text(length, QChar(u'7'));
    for (qsizetype i = 5; i < length; i += 10) text[i] = u'3';  // digits, as a typical paste
    QGuiApplication::clipboard()->setText(text);
    Report("ready", 0, 0);

    StallWatch watch;
    auto* edit = static_cast<QLineEdit*>(Form2->Ent_a->Handle());
    qint64 start = watch.Now();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(300);  // the repaints that follow
    Report("paste", watch.Take(), watch.Now() - start);
    if (static_cast<qsizetype>(Form2->Ent_a->Text().size()) != length) {
        std::printf("the field holds %lld characters, not %lld\n",
                    static_cast<long long>(static_cast<qsizetype>(Form2->Ent_a->Text().size())),
                    static_cast<long long>(length));
        return 1;
    }

    // The field with the caret in it, left alone.
    start = watch.Now();
    QTest::qWait(3000);
    Report("idle", watch.Take(), watch.Now() - start);

    // "Resolver" raises the conversion fault; the report is a modal box with
    // its own event loop, watched from a timer.
    qint64 shown = -1;
    qint64 closing = -1;
    qint64 closed = -1;
    qint64 stallBeforeBox = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (shown < 0 && box && box->isVisible()) {
            shown = watch.Now();
            stallBeforeBox = watch.Take();
            QTimer::singleShot(300, [&, box] {
                Report("box", stallBeforeBox, shown - start);
                watch.Take();
                closing = watch.Now();
                QTest::keyClick(box, Qt::Key_Escape);
            });
        } else if (closing >= 0 && closed < 0 && !QApplication::activeModalWidget()) {
            closed = watch.Now();
        }
    });
    poll.start(5);
    start = watch.Now();
    QTimer::singleShot(0, [] { Form2->BotResolver->Click(); });
    while (closed < 0 && watch.Now() - start < 600000) QTest::qWait(20);
    QTest::qWait(300);
    Report("close", watch.Take(), closed - closing);
    std::printf("field still holds the paste: %s\n",
                static_cast<qsizetype>(Form2->Ent_a->Text().size()) == length ? "yes" : "NO");
    if (fieldOnly) std::printf("report length: %zu bytes\n", reportLength);
    return closed < 0 ? 1 : 0;
}
