#pragma once
// The fault of the JPEG picture class.

#include <string>
#include <string_view>

#include "runtime/faults.h"

namespace vcl::jpeg {

// "JPEG error #N", N being libjpeg's message number.
class EJPEG : public runtime::Exception {
  public:
    explicit EJPEG(int messageNumber)
        : runtime::Exception("JPEG error #" + std::to_string(messageNumber)),
          messageNumber_(messageNumber) {}

    int MessageNumber() const noexcept { return messageNumber_; }
    std::string_view ClassName() const noexcept override { return "EJPEG"; }

  private:
    int messageNumber_;
};

}  // namespace vcl::jpeg
