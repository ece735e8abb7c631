#include "vcl/window_system.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "vcl/desktop/desktop.h"

namespace vcl {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::string WaylandSocketPath(std::string_view waylandDisplay, std::string_view runtimeDir) {
    if (waylandDisplay.starts_with('/')) return std::string(waylandDisplay);
    return std::string(runtimeDir) + '/' + std::string(waylandDisplay);
}

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

struct StartGuard {
    std::string programName;
    bool starting = false;
    std::vector<HeldMessage> held;
    // Qt's own complaint before its fatal one, which only says that no
    // platform could start; it names the plugin and why.
    QString firstComplaint;
    QtMessageHandler previous = nullptr;
};

StartGuard& Guard() {
    static StartGuard guard;
    return guard;
}

[[noreturn]] void EndWithLine(const QString& text) {
    // Only the first line: Qt's messages go on over several.
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    std::fprintf(stderr, "%s: %s\n", Guard().programName.c_str(),
                 firstLine.toLocal8Bit().constData());
    std::fflush(stderr);
    // No atexit work: Xlib's would add its own line about the lost display.
    _exit(1);
}

void GuardedMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartGuard& guard = Guard();
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    // Qt's xcb platform says so, then ends the process through exit(). Work
    // under way when the server goes can complain first (a window icon too
    // large for a connection that has none): the run ends there just the same.
    if (text.contains(QLatin1String("X11 connection broke")) || desktop::Desktop().ConnectionLost())
        EndWithLine(QStringLiteral("the connection to the X server was lost"));
    if (!guard.starting) {
        if (guard.previous) guard.previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg)
        EndWithLine(QStringLiteral("cannot start the window system: ") +
                    (guard.firstComplaint.isEmpty() ? text : guard.firstComplaint));
    if (guard.firstComplaint.isEmpty() && category.startsWith(QLatin1String("qt.qpa")))
        guard.firstComplaint = text;
    guard.held.push_back({type, category, text});
}

// A socket can accept a connection with nothing serving it (a compositor
// that hangs, a listener that is not one); Qt would then wait for ever.
// The wl_display's sync request (object 1, opcode 0, a new callback id) is
// answered by every compositor at once: any reply in time will do.
bool AnswersSync(int socketFd) {
    constexpr std::uint32_t kDisplayObject = 1;
    constexpr std::uint32_t kSyncOpcode = 0;
    constexpr std::uint32_t kCallbackId = 2;
    // Wayland's wire format: the words in the machine's own byte order, the
    // message's size in bytes in the upper half of the second.
    const std::array<std::uint32_t, 3> sync{kDisplayObject, (12U << 16) | kSyncOpcode, kCallbackId};
    if (::send(socketFd, sync.data(), sizeof(sync), MSG_NOSIGNAL) != sizeof(sync)) return false;
    pollfd reply{socketFd, POLLIN, 0};
    constexpr int kPatienceMs = 5000;
    if (::poll(&reply, 1, kPatienceMs) != 1 || !(reply.revents & POLLIN)) return false;
    std::array<std::uint32_t, 2> header{};
    return ::recv(socketFd, header.data(), sizeof(header), 0) == sizeof(header);
}

}  // namespace

TWindowSystemChoice ChooseWindowSystem(std::string_view chosenPlatform,
                                       std::string_view waylandDisplay, std::string_view display) {
    if (!chosenPlatform.empty()) {
        // The user's choice stands; only an X11 one without an X server
        // cannot work at all.
        if (chosenPlatform.starts_with("xcb") && display.empty())
            return {{},
                    "no X display to show the windows on (QT_QPA_PLATFORM is xcb and DISPLAY is "
                    "not set)"};
        return {};
    }
    if (!display.empty()) return {"xcb", {}};
    if (!waylandDisplay.empty()) return {};
    return {{}, "no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
}

std::string PrepareWindowSystem() {
    const TWindowSystemChoice choice = ChooseWindowSystem(
        Environment("QT_QPA_PLATFORM"), Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"));
    if (!choice.problem.empty()) return choice.problem;
    if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    const std::string_view platform = Environment("QT_QPA_PLATFORM");
    if (platform.empty() || platform.starts_with("wayland")) {
        // A name left over from a session that has ended: Qt would abort.
        const std::string_view waylandDisplay = Environment("WAYLAND_DISPLAY");
        const std::string_view name = waylandDisplay.empty() ? "wayland-0" : waylandDisplay;
        if (!WaylandCompositorAnswers(name, Environment("XDG_RUNTIME_DIR")))
            return "no Wayland compositor answers at \"" +
                   WaylandSocketPath(name, Environment("XDG_RUNTIME_DIR")) +
                   "\" (WAYLAND_DISPLAY)" +
                   (Environment("DISPLAY").empty() ? " and DISPLAY is not set" : "");
        return {};
    }
    if (!platform.starts_with("xcb")) return {};
    // Qt aborts when the X server does not answer; ask it first.
    if (desktop::WindowSystemAnswers(platform)) return {};
    return "cannot open the X display \"" + std::string(Environment("DISPLAY")) + '"';
}

bool WaylandCompositorAnswers(std::string_view waylandDisplay, std::string_view runtimeDir) {
    if (!waylandDisplay.starts_with('/') && runtimeDir.empty()) return false;
    const std::string path = WaylandSocketPath(waylandDisplay, runtimeDir);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    path.copy(address.sun_path, path.size());
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return false;
    const bool answered =
        ::connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        AnswersSync(socketFd);
    ::close(socketFd);
    return answered;
}

void GuardWindowSystemStart(std::string programName) {
    StartGuard& guard = Guard();
    guard.programName = std::move(programName);
    guard.starting = true;
    guard.previous = qInstallMessageHandler(GuardedMessage);
}

void WindowSystemStarted() {
    StartGuard& guard = Guard();
    guard.starting = false;
    for (const HeldMessage& message : std::exchange(guard.held, {})) {
        const QByteArray category = message.category.toLatin1();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        if (guard.previous) guard.previous(message.type, context, message.text);
    }
}

}  // namespace vcl
