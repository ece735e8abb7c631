#include "runtime/report.h"

namespace runtime {

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    // Bytes are compared unsigned: every non-ASCII byte (the tail of a UTF-8
    // character included) is above "." and so gets one.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

std::string FatalErrorText(std::string_view className, std::string_view module,
                           std::string_view message) {
    std::string text = "Exception ";
    text += className;
    text += " in module ";
    text += module;
    text += ".\n";
    text += message;
    return text;
}

std::string ApplicationTitle(std::string_view executablePath) {
    const auto slash = executablePath.rfind('/');
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        const char ch = title[i];
        if (ch >= 'A' && ch <= 'Z') title[i] = static_cast<char>(ch - 'A' + 'a');
    }
    return title;
}

}  // namespace runtime
