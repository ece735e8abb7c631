#include "vcl/detail/signal_end.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace vcl {

namespace {

// The pair lives for the whole process, so that the handler never writes to
// a descriptor that has since been closed and reused; a later application
// object watches the same read end.
int signalReadEnd = -1;
int signalWriteEnd = -1;

extern "C" void NoteSignal(int) {
    // Only what is async-signal-safe: one byte, errno kept.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

void EndRunOnSignals(std::function<void()> endRun) {
    if (signalReadEnd < 0) {
        std::array<int, 2> ends{};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends.data()) != 0)
            return;
        signalReadEnd = ends[0];
        signalWriteEnd = ends[1];
    }
    auto* notifier =
        new QSocketNotifier(signalReadEnd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [endRun = std::move(endRun)] {
        char byte = 0;
        while (::read(signalReadEnd, &byte, 1) == 1) endRun();
    });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace vcl
