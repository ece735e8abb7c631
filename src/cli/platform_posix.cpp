/*
 * Passes each request almost unchanged to the POSIX call behind it, leaving errno as the system
 * set it for the caller to read.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform.h"

namespace cli {

std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t size) noexcept {
    return write(fd, data, size);
}

void UseBinaryStandardStreams() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

int OpenForReading(const std::string& path) { return open(path.c_str(), O_RDONLY | O_CLOEXEC); }

std::optional<std::uint64_t> RegularFileSize(int fd) {
    struct stat status {};
    // Pipes, terminals and devices give no size, since their st_size does not tell how much can be
    // read.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace cli
