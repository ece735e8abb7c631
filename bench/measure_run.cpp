// Runs a command with this program's standard streams and appends one line
// "WALL_SECONDS CPU_SECONDS PEAK_RSS_KIB" for it to REPORT_FILE; exits with
// the command's status. For the batch benchmark, not part of the product.
//   measure_run REPORT_FILE COMMAND [ARGUMENT]...

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: measure_run REPORT_FILE COMMAND [ARGUMENT]...\n", stderr);
        return 2;
    }
    const double start = Now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("measure_run: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("measure_run: exec");
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("measure_run: wait4");
        return 2;
    }
    const double wall = Now() - start;
    std::FILE* report = std::fopen(argv[1], "a");
    if (report == nullptr) {
        std::perror("measure_run: report file");
        return 2;
    }
    std::fprintf(report, "%.6f %.6f %ld\n", wall, Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
                 usage.ru_maxrss);
    if (std::fclose(report) != 0) return 2;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
