#pragma once
// The fault guard around every handler: whatever it throws is reported and
// goes no further.

#include <exception>
#include <functional>

#include "vcl/types.h"

namespace vcl {

// Runs `work`; what it throws goes to the fault report.
void RunGuarded(const std::function<void()>& work) noexcept;
// Runs an event handler for `sender` inside the fault guard; an empty one
// does nothing.
void RunHandler(const TNotifyEvent& handler, TObject* sender) noexcept;

// Where the guard sends a fault: the application's error report while there
// is an application, nowhere (the fault is dropped) otherwise.
using TFaultReport = std::function<void(std::exception_ptr fault)>;
void SetFaultReport(TFaultReport report);

}  // namespace vcl
