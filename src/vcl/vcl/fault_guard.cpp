/*
 * Runs work so that no exception escapes it, handing whatever is thrown to one replaceable,
 * program-wide report.
 */
#include "vcl/fault_guard.h"

#include <utility>

namespace vcl {

namespace {

TFaultReport& FaultReport() {
    static TFaultReport report;
    return report;
}

}  // namespace

void SetFaultReport(TFaultReport report) { FaultReport() = std::move(report); }

void RunGuarded(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (...) {
        // The report itself must not throw: an exception leaving this noexcept function terminates
        // the program.
        if (const TFaultReport& report = FaultReport()) report(std::current_exception());
    }
}

void RunHandler(const TNotifyEvent& handler, TObject* sender) noexcept {
    RunGuarded([&] {
        if (handler) handler(sender);
    });
}

}  // namespace vcl
