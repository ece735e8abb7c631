/*
 * Redraws one status line in place on a file descriptor: percentage and bar when the total size is
 * known, then line count and rate. Update skips calls that come too soon after the last drawing,
 * while Finish draws regardless and ends the line. Both go through Draw, which records the time
 * and text width that the next call relies on.
 */
#include "progress.h"

#include <time.h>

#include <cstdio>

#include "options.h"
#include "output.h"

namespace cli {
namespace {

constexpr double kRedrawSeconds = 0.2;
constexpr int kBarWidth = 20;

double Now() {
    // Setting the wall clock does not move this one, so measured intervals cannot turn negative.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

ProgressLine::ProgressLine(int fd, std::string_view name, std::uint64_t totalBytes)
    : fd_(fd), totalBytes_(totalBytes), start_(Now()) {
    const std::string quoted = Quoted(name);  // a name with a newline stays on the line
    name_ = quoted.substr(1, quoted.size() - 2);
}

void ProgressLine::Update(std::uint64_t bytesRead, std::uint64_t lines) {
    const double now = Now();
    // The negative initial lastDraw_ lets the first call draw at once.
    if (lastDraw_ >= 0.0 && now - lastDraw_ < kRedrawSeconds) return;
    Draw(bytesRead, lines, now);
}

void ProgressLine::Finish(std::uint64_t bytesRead, std::uint64_t lines) {
    Draw(bytesRead, lines, Now());
    WriteAll(fd_, "\n");
}

void ProgressLine::Draw(std::uint64_t bytesRead, std::uint64_t lines, double now) {
    lastDraw_ = now;
    std::string text = "\r" + name_ + ": ";
    char field[64];
    if (totalBytes_ > 0) {
        // Capped at 1.0, since reading more than totalBytes_ would make kBarWidth - filled
        // negative, a huge count once cast.
        const double done = bytesRead >= totalBytes_
                                ? 1.0
                                : static_cast<double>(bytesRead) / static_cast<double>(totalBytes_);
        std::snprintf(field, sizeof field, "%3d%% [", static_cast<int>(done * 100.0));
        text += field;
        // Truncated like the percentage: 0.429 gives 42% and 8 of 20 marks.
        const int filled = static_cast<int>(done * kBarWidth);
        text.append(static_cast<std::size_t>(filled), '#');
        text.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
        text += "] ";
    }
    const double seconds = now - start_;
    const double rate = seconds > 0.0 ? static_cast<double>(lines) / seconds : 0.0;
    std::snprintf(field, sizeof field, "%llu lines, %.2f M lines/s",
                  static_cast<unsigned long long>(lines), rate / 1e6);
    text += field;
    // Blank out what is left of a longer earlier drawing.
    const std::size_t width = text.size();
    if (width < lastWidth_) text.append(lastWidth_ - width, ' ');
    // Excludes the padding, so one long drawing does not widen all later ones.
    lastWidth_ = width;
    WriteAll(fd_, text);  // progress is best effort: a failure here stops nothing
}

}  // namespace cli
