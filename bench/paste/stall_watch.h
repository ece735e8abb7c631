#pragma once
// How long the event loop went without answering, measured by the gaps
// between ticks of a 10 ms timer, and the process's CPU time: on a busy
// machine the stalls stretch with the load, the CPU time does not.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace bench {

// The longest interval between ticks since the last Take().
class StallWatch {
  public:
    StallWatch() {
        clock_.start();
        last_ = clock_.elapsed();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        timer_.start(10);
    }
    qint64 Now() const { return clock_.elapsed(); }
    qint64 Take() {
        const qint64 now = clock_.elapsed();
        const qint64 result = std::max(longest_, now - last_);
        longest_ = 0;
        last_ = now;
        return result;
    }

  private:
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// CPU time of the process, ms.
inline long long CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace bench
