#pragma once
// The few places where the tool meets the system differently on POSIX and on
// Windows: its arguments, its standard streams and the files it reads.
// platform_posix.cpp and platform_windows.cpp hold the two sides.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The byte count of one read() or write(): Windows' take an unsigned int, so
// a longer transfer goes in pieces (a partial transfer, which every caller
// handles anyway).
#ifdef _WIN32
using TransferCount = unsigned int;
#else
using TransferCount = std::size_t;
#endif
inline TransferCount TransferSize(std::size_t wanted) noexcept {
    return static_cast<TransferCount>(std::min(wanted, std::size_t{1} << 30));
}

// write(2): writes up to `size` bytes of `data` to `fd` and returns how many,
// or -1 with errno set. On Windows a pipe closed at its other end is EPIPE
// and a full disk ENOSPC, as on POSIX.
std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t size) noexcept;

// Standard input, output and error carry their bytes unchanged: Windows
// would otherwise write every LF as CR LF and read CR LF as LF.
void UseBinaryStandardStreams();

// The arguments after the program name, in UTF-8 whatever the system's code
// page (Windows passes them to main() in its ANSI code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Opens the file at the UTF-8 `path` for reading, kept from child
// processes. Returns the descriptor, or -1 with errno set; a folder is
// EISDIR on every system (Windows refuses to open one, as EACCES).
int OpenForReading(const std::string& path);

// The size of the open file `fd` when it is a regular file.
std::optional<std::uint64_t> RegularFileSize(int fd);

}  // namespace cli
