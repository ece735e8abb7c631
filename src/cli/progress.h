#pragma once
// The batch's progress line on standard error, redrawn in place:
//   roots.tsv:  42% [########            ] 3150000 lines, 2.41 M lines/s

#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

class ProgressLine {
  public:
    // `totalBytes` 0: the size is not known (a pipe), so no percentage.
    ProgressLine(int fd, std::string_view name, std::uint64_t totalBytes);

    // Redraws at most a few times a second.
    void Update(std::uint64_t bytesRead, std::uint64_t lines);
    // Draws the final state and ends the line.
    void Finish(std::uint64_t bytesRead, std::uint64_t lines);

  private:
    void Draw(std::uint64_t bytesRead, std::uint64_t lines, double now);

    int fd_;
    std::string name_;
    std::uint64_t totalBytes_;
    double start_;
    double lastDraw_ = -1.0;
    std::size_t lastWidth_ = 0;
};

}  // namespace cli
