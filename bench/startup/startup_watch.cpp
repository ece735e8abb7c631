// Starts a program and measures how long it takes until a top-level window
// with a given title is viewable on the X display, then, after a short settle
// time, the program's resident memory. Prints one line:
//   startup_ms=<milliseconds> cpu_ms=<milliseconds> rss_kib=<kibibytes>
// where cpu_ms is the CPU time the program's threads (ended ones included)
// had used when the window was seen viewable, and ends the program with
// SIGTERM.
//
// Usage: startup_watch [--settle-ms N] [--timeout-ms N] TITLE PROGRAM [ARGS...]
//
// The watcher listens for X events instead of polling, so the figure is not
// rounded to a polling interval. It works with and without a window manager:
// every new top-level window is watched for its own map, and every map of a
// top-level window (a frame, say) triggers a look at the watched windows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int settle_ms = 300;
    int timeout_ms = 20000;
    std::string title;
    char** program = nullptr;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: startup_watch [--settle-ms N] [--timeout-ms N] TITLE PROGRAM [ARGS...]\n");
    std::exit(64);
}

Options parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--settle-ms") == 0)
            options.settle_ms = value;
        else if (std::strcmp(argv[i], "--timeout-ms") == 0)
            options.timeout_ms = value;
        else
            usage();
    }
    if (argc - i < 2) usage();
    options.title = argv[i];
    options.program = argv + i + 1;
    return options;
}

// _NET_WM_NAME (UTF-8) when set, WM_NAME otherwise.
std::string window_title(Display* display, Window window) {
    static const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8_string, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Windows may vanish between an event and our look at them.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

std::optional<long> resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return std::nullopt;
}

void end_program(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_watch: cannot open display '%s'\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startup_watch: fork");
        return 2;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        execv(options.program[0], options.program);
        std::perror("startup_watch: exec");
        _exit(127);
    }

    // The kernel's clock of the whole process: every thread, to the nanosecond.
    clockid_t cpu_clock{};
    if (clock_getcpuclockid(pid, &cpu_clock) != 0) {
        std::fprintf(stderr, "startup_watch: no CPU clock for process %d\n", static_cast<int>(pid));
        end_program(pid);
        return 2;
    }
    timespec cpu_at_map{};

    std::set<Window> watched;
    const auto deadline = start + std::chrono::milliseconds(options.timeout_ms);
    std::optional<Clock::time_point> shown;
    while (!shown) {
        if (XPending(display) == 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "startup_watch: %s ended before showing '%s'\n",
                             options.program[0], options.title.c_str());
                return 3;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                std::fprintf(stderr, "startup_watch: no window '%s' within %d ms\n",
                             options.title.c_str(), options.timeout_ms);
                end_program(pid);
                return 3;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 50)));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            watched.insert(event.xcreatewindow.window);
            XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
        } else if (event.type != MapNotify) {
            continue;
        }
        for (const Window window : watched) {
            if (viewable(display, window) && window_title(display, window) == options.title) {
                shown = Clock::now();
                clock_gettime(cpu_clock, &cpu_at_map);
                break;
            }
        }
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(options.settle_ms));
    const std::optional<long> rss = resident_kib(pid);
    end_program(pid);
    if (!rss) {
        std::fprintf(stderr, "startup_watch: no VmRSS for process %d\n", static_cast<int>(pid));
        return 3;
    }
    const double ms = std::chrono::duration<double, std::milli>(*shown - start).count();
    const double cpu_ms = static_cast<double>(cpu_at_map.tv_sec) * 1e3 +
                          static_cast<double>(cpu_at_map.tv_nsec) / 1e6;
    std::printf("startup_ms=%.1f cpu_ms=%.1f rss_kib=%ld\n", ms, cpu_ms, *rss);
    return 0;
}
