/*
 * Reads the wanted window state from the command line and words the message for a fatal error;
 * neither function keeps any state.
 */
#include "vcl/startup.h"

namespace vcl {

TWindowState StartupShowState(std::span<const char* const> arguments) {
    TWindowState state = TWindowState::wsNormal;
    // The first argument is the program itself.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // A string_view must not be built from a null pointer.
        if (!arguments[i]) continue;
        const std::string_view argument(arguments[i]);
        if (argument == "-iconic")
            state = TWindowState::wsMinimized;
        else if (argument == "--maximized")
            state = TWindowState::wsMaximized;
    }
    return state;
}

// "EFoo", "app" and "No display" give "Exception EFoo in module app.", then "No display" on a
// second line.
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

}  // namespace vcl
