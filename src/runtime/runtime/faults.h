#pragma once
// The fault family. Every fault carries the message text that the error
// report shows; the messages are the platform's English texts even though
// the windows speak Spanish.

#include <exception>
#include <string>
#include <string_view>

namespace runtime {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // The class name, as the fatal start-up box names it.
    virtual std::string_view ClassName() const noexcept { return "Exception"; }

  private:
    std::string message_;
};

// A text that is not a number: "'<text>' is not a valid floating point value".
class EConvertError : public Exception {
  public:
    using Exception::Exception;
    std::string_view ClassName() const noexcept override { return "EConvertError"; }
};

// Base of the three floating-point faults.
class EMathError : public Exception {
  public:
    using Exception::Exception;
    std::string_view ClassName() const noexcept override { return "EMathError"; }
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
    std::string_view ClassName() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
    std::string_view ClassName() const noexcept override { return "EZeroDivide"; }
};

class EOverflow : public EMathError {
  public:
    EOverflow() : EMathError("Floating point overflow") {}
    std::string_view ClassName() const noexcept override { return "EOverflow"; }
};

// What the reports say of a caught fault: its class name and its message.
// A fault of the family names itself; running out of memory is
// EOutOfMemory, "Out of memory"; any other standard exception is an
// "Exception" with its own text, anything else an "Exception" with the text
// "Unknown exception".
struct FaultDescription {
    std::string className;
    std::string message;
};
FaultDescription DescribeFault(std::exception_ptr fault);

// The message of EConvertError for a text: the opening, the text copied
// verbatim and never interpreted (it is not a format string), the closing.
inline constexpr std::string_view kNotAValidFloatOpening = "'";
inline constexpr std::string_view kNotAValidFloatClosing = "' is not a valid floating point value";
std::string NotAValidFloatMessage(std::string_view text);

}  // namespace runtime
