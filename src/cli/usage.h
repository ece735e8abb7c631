#pragma once
// resolvente-cli --help: the one description of the command line, from which
// the manual page is made too.

namespace cli {

extern const char* const kUsage;

}  // namespace cli
