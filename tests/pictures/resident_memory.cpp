#include "resident_memory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace testing_support {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes; 0 when missing.
std::size_t StatusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(name + ":")) {
            return static_cast<std::size_t>(std::stoull(line.substr(name.size() + 1)) * 1024);
        }
    }
    ADD_FAILURE() << "no " << name << " in /proc/self/status";
    return 0;
}

}  // namespace

std::size_t ResetPeakResident() {
    // Writing 5 resets VmHWM to the current resident size (Linux 4.0 on).
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    EXPECT_TRUE(clearRefs.good()) << "cannot reset the peak through /proc/self/clear_refs";
    return StatusField("VmRSS");
}

std::size_t PeakResident() { return StatusField("VmHWM"); }

}  // namespace testing_support
