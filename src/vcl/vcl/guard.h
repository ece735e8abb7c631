#pragma once
// The fault guard around every handler call: whatever escapes goes to the
// application's error report and never further.

#include <functional>

namespace vcl {

void RunGuarded(const std::function<void()>& work) noexcept;

}  // namespace vcl
