/*
 * Builds the message for a text that is no number, quoting that text unchanged.
 */
#include "core/faults.h"

namespace core {

std::string NotAValidFloatMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

}  // namespace core
