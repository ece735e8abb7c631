/*
 * Waits with an event filter that is a child of the window, so if the window is destroyed first,
 * the filter and its callback go with it.
 */
#include "vcl/detail/first_exposure.h"

#include <QEvent>
#include <QWindow>
#include <utility>

namespace vcl {

namespace {

// Watches `window` until its first exposure, then goes.
class FirstExposure : public QObject {
  public:
    FirstExposure(QWindow* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // Expose events can repeat; a second one must not queue the function already moved
            // away.
            watched->removeEventFilter(this);
            // With the window as context, a queued call is dropped if the window dies first.
            QMetaObject::invokeMethod(
                watched, [then = std::move(then_)] { then(); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> then_;
};

}  // namespace

void AfterFirstExposure(QWindow* window, std::function<void()> then) {
    new FirstExposure(window, std::move(then));
}

}  // namespace vcl
