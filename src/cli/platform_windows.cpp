/*
 * Gives the rest of the program POSIX behaviour on Windows: text is UTF-8 outside this file and
 * UTF-16 only in the system calls, and failures arrive as errno values. WriteSome translates the
 * system's error codes itself, while OpenForReading starts from the C library's errno and corrects
 * one case.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "platform.h"

namespace cli {
namespace {

std::string Utf8(const wchar_t* text) {
    // With length -1 the count includes the terminating null: "abc" gives 4, an empty text 1 and a
    // failure 0, so both of the last two return an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.pop_back();  // the terminating null
    return result;
}

std::wstring Utf16(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1) return {};
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, result.data(), size);
    result.pop_back();
    return result;
}

}  // namespace

std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t size) noexcept {
    // WriteFile itself: the C library's write() reports a pipe closed at its
    // other end as EINVAL and leaves no trace of the system's error.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    DWORD written = 0;
    // At most 1073741824 bytes go in one call; WriteAll comes back for the rest, so 3 GiB take at
    // least three calls.
    if (WriteFile(handle, data, TransferSize(size), &written, nullptr) != 0)
        return static_cast<std::ptrdiff_t>(written);
    switch (GetLastError()) {
        case ERROR_NO_DATA:             // Windows: the pipe is being closed
        case ERROR_PIPE_NOT_CONNECTED:  // Wine: no process on its other end
        case ERROR_BROKEN_PIPE:
            errno = EPIPE;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            errno = ENOSPC;
            break;
        case ERROR_INVALID_HANDLE:
            errno = EBADF;
            break;
        default:
            errno = EIO;
            break;
    }
    return -1;
}

void UseBinaryStandardStreams() {
    for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Without the wide command line, the arguments are taken as main() got them, in the ANSI code
    // page.
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8(wide[i]));
    // The array and its strings are one block, released once every argument has been copied.
    LocalFree(wide);
    return arguments;
}

int OpenForReading(const std::string& path) {
    const std::wstring name = Utf16(path);
    if (name.empty() && !path.empty()) {
        errno = EINVAL;  // not UTF-8
        return -1;
    }
    const int fd = _wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // EACCES stands for a folder as well as for a refused permission; the attributes tell them
    // apart. If they cannot be read, EACCES stays.
    if (fd < 0 && errno == EACCES) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            errno = EISDIR;
    }
    return fd;
}

std::optional<std::uint64_t> RegularFileSize(int fd) {
    // The 64-bit variant, so that files beyond 4 GiB report their full size.
    struct _stat64 status {};
    if (_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace cli
