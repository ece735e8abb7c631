/*
 * Assembles the invalid-number message and reduces a caught exception to the class name and text
 * reported for it.
 */
#include "runtime/faults.h"

#include <new>

namespace runtime {

std::string NotAValidFloatMessage(std::string_view text) {
    std::string message;
    message.reserve(kNotAValidFloatOpening.size() + text.size() + kNotAValidFloatClosing.size());
    message += kNotAValidFloatOpening;
    message += text;
    message += kNotAValidFloatClosing;
    return message;
}

FaultDescription DescribeFault(std::exception_ptr fault) {
    try {
        // Rethrowing lets the handlers below recover the type; the pointer must not be null.
        std::rethrow_exception(fault);
    } catch (const Exception& e) {
        return {std::string(e.ClassName()), e.Message()};
    } catch (const std::bad_alloc&) {
        // Has to come before the std::exception handler, which would also match and report
        // "Exception".
        return {"EOutOfMemory", "Out of memory"};
    } catch (const std::exception& e) {
        return {"Exception", e.what()};
    } catch (...) {
        return {"Exception", "Unknown exception"};
    }
}

}  // namespace runtime
