#pragma once
// The end of the run asked for by a signal (SIGTERM, SIGHUP, SIGINT): the
// handler only notes it; the message loop then ends the run in order.

#include <functional>

namespace vcl {

// From now on SIGTERM, SIGHUP and SIGINT call `endRun` from the message loop
// (once per signal received) instead of ending the process at once. Call
// once the application object exists.
void EndRunOnSignals(std::function<void()> endRun);

}  // namespace vcl
