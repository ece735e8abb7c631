#pragma once
// The JPEG picture: holds the file's bytes and decodes them the first time
// it is drawn.

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/graphics.h"

namespace vcl {

// Decoding happens on the first Draw, at full scale, and the result is kept
// for every later one. When the data cannot be decoded that first Draw
// raises the decoder's fault (EJPEG, "JPEG error #N"); the picture then
// remembers the failure and draws nothing from then on, so a window that
// repaints does not report the same damaged data again and again. Loading
// new data starts afresh.
class TJPEGImage : public TGraphic {
  public:
    void LoadFromMemory(std::span<const unsigned char> data) override;
    void Draw(QPainter& painter, int x, int y) override;

    // Decodes now unless already done or already failed; raises the fault
    // only on the attempt that fails.
    void Decode();
    bool Decoded() const noexcept { return state_ == State::Decoded; }
    bool Failed() const noexcept { return state_ == State::Failed; }
    // The picture has one gray component.
    bool Grayscale() const noexcept { return grayscale_; }

  private:
    enum class State { Pending, Decoded, Failed };
    std::vector<unsigned char> data_;
    State state_ = State::Pending;
    bool grayscale_ = false;
};

}  // namespace vcl
