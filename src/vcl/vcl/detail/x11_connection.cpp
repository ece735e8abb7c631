/*
 * Gives access to Qt's X connection, looks up atoms and reduces key and button events to one small
 * record. UserInput reads core events directly and passes generic ones to the XI2 reader, which
 * first checks that they belong to that extension. Atoms and the extension's opcode each cost a
 * round trip to the server, so both are kept in statics after the first request.
 */
#include "vcl/detail/x11_connection.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace vcl::x11 {

xcb_connection_t* Connection() {
    // qGuiApp is null before the application object exists, and the native interface is null on
    // other platforms.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    static std::map<std::string, xcb_atom_t, std::less<>> known;
    if (const auto found = known.find(name); found != known.end()) return found->second;
    // The 0 is only_if_exists: the server creates the atom if nobody has used the name yet. The
    // reply is waited for.
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // A failed request is stored too, as XCB_ATOM_NONE, and the name isn't asked for again. The
    // map has no key for the connection, so it relies on there being one.
    known.emplace(std::string(name), atom);
    return atom;
}

namespace {

std::uint8_t InputExtensionOpcode() {
    // Found at the first call and then fixed, so the connection should be open by then. Zero
    // stands for no extension and is rejected by the caller.
    static const std::uint8_t opcode = [] {
        xcb_connection_t* connection = Connection();
        if (!connection) return std::uint8_t{0};
        constexpr std::string_view name = "XInputExtension";
        const Reply<xcb_query_extension_reply_t> reply(
            xcb_query_extension_reply(
                connection,
                xcb_query_extension(connection, static_cast<uint16_t>(name.size()), name.data()),
                nullptr),
            &std::free);
        return reply && reply->present ? reply->major_opcode : std::uint8_t{0};
    }();
    return opcode;
}

// XI2's device events carry the time and the event window at the same
// places in each.
std::optional<TUserInput> InputExtensionInput(const xcb_generic_event_t* event) {
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension == 0 || generic->extension != InputExtensionOpcode()) return {};
    constexpr std::uint16_t kKeyPress = 2, kButtonPress = 4, kButtonRelease = 5;
    // Counted from the event's start: type 1, extension 1, sequence 2, length 4, event type 2 and
    // device 2 bytes make 12; time, detail and root at 4 each make 24. Both fields end before byte
    // 32, where xcb inserts its own full sequence number.
    constexpr std::size_t kTimeAt = 12, kEventWindowAt = 24;
    const std::uint16_t type = generic->event_type;
    // The four types run from 2 to 5 without a gap. Type 3 passes and, being neither a press nor a
    // button below, comes out as a key release.
    if (type < kKeyPress || type > kButtonRelease) return {};
    TUserInput input{};
    input.kind = type == kKeyPress || type == kButtonPress ? TUserInput::TKind::Press
                                                           : TUserInput::TKind::Release;
    input.button = type == kButtonPress || type == kButtonRelease;
    const auto* bytes = reinterpret_cast<const char*>(event);
    std::memcpy(&input.time, bytes + kTimeAt, sizeof input.time);
    std::memcpy(&input.window, bytes + kEventWindowAt, sizeof input.window);
    return input;
}

}  // namespace

std::optional<TUserInput> UserInput(const xcb_generic_event_t* event) {
    // Core key and button events share their layout up to the windows.
    const auto* core = reinterpret_cast<const xcb_button_press_event_t*>(event);
    // The top bit marks an event sent by another client; masking it off reads 0x84 as 4, a button
    // press.
    switch (event->response_type & 0x7F) {
        case XCB_KEY_PRESS:
            return TUserInput{TUserInput::TKind::Press, false, core->time, core->event};
        case XCB_KEY_RELEASE:
            return TUserInput{TUserInput::TKind::Release, false, core->time, core->event};
        case XCB_BUTTON_PRESS:
            return TUserInput{TUserInput::TKind::Press, true, core->time, core->event};
        case XCB_BUTTON_RELEASE:
            return TUserInput{TUserInput::TKind::Release, true, core->time, core->event};
        case XCB_GE_GENERIC:
            return InputExtensionInput(event);
        default:
            return {};
    }
}

}  // namespace vcl::x11
