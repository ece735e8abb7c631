#include "runtime/faults.h"

#include <new>

namespace runtime {

std::string NotAValidFloatMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

FaultDescription DescribeFault(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const Exception& e) {
        return {std::string(e.ClassName()), e.Message()};
    } catch (const std::bad_alloc&) {
        return {"EOutOfMemory", "Out of memory"};
    } catch (const std::exception& e) {
        return {"Exception", e.what()};
    } catch (...) {
        return {"Exception", "Unknown exception"};
    }
}

}  // namespace runtime
