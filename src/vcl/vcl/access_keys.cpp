/*
 * Gives each caption of a menu level the first letter or digit still free, and writes captions as
 * menu text with that key marked. AutomaticAccessKeys reads captions by code point but records
 * byte offsets, which MenuTextWithAccessKey then applies, so both need the same UTF-8 bytes.
 * Results match the captions by index, and a caption with no free character gets key 0.
 */
#include "vcl/access_keys.h"

#include <QChar>
#include <QString>
#include <array>

namespace vcl {

namespace {

// The code point starting at `at` and its length in bytes; malformed bytes
// count as one character of their own that never becomes a key.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    // A sequence cut off by the end of the caption is read as a single malformed byte.
    if (at + length > s.size()) length = 1;
    // The mask drops the length bits of the lead byte: for two bytes 0x7F >> 2 is 0x1F, which
    // keeps the low five.
    char32_t cp = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        // Only the lead byte is consumed, so the byte after it, perhaps a usable letter, is
        // examined on its own.
        if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
        cp = (cp << 6) | (next & 0x3F);
    }
    return {length == 1 && lead >= 0x80 ? char32_t{0xFFFD} : cp, length};
}

// The ASCII letter or digit `cp` becomes when upper-cased, or 0.
char AsciiKey(char32_t cp) {
    // A few letters outside ASCII become ASCII here, such as the dotless i (U+0131), which gives
    // I.
    const char32_t upper = QChar::toUpper(cp);
    if ((upper >= U'A' && upper <= U'Z') || (upper >= U'0' && upper <= U'9'))
        return static_cast<char>(upper);
    return 0;
}

// Digits take slots 0 to 9 and letters 10 to 35, so C is 12; the key must already be upper-case
// ASCII.
std::size_t KeyIndex(char key) {
    return key <= '9' ? static_cast<std::size_t>(key - '0')
                      : 10 + static_cast<std::size_t>(key - 'A');
}

}  // namespace

std::vector<TAccessKey> AutomaticAccessKeys(std::span<const std::string_view> captions) {
    std::array<bool, 36> taken{};
    std::vector<TAccessKey> keys;
    keys.reserve(captions.size());
    for (std::string_view caption : captions) {
        TAccessKey found;
        for (std::size_t at = 0; at < caption.size();) {
            const auto [cp, length] = NextCodePoint(caption, at);
            const char key = AsciiKey(cp);
            if (key && !taken[KeyIndex(key)]) {
                taken[KeyIndex(key)] = true;
                found = {key, at};
                break;
            }
            at += length;
        }
        keys.push_back(found);
    }
    return keys;
}

// "Save & Exit" with key S at offset 0 becomes "&Save && Exit".
std::string MenuTextWithAccessKey(std::string_view caption, const TAccessKey& key) {
    std::string text;
    text.reserve(caption.size() + 4);
    for (std::size_t at = 0; at < caption.size(); ++at) {
        if (key.key && at == key.offset) text += '&';
        if (caption[at] == '&') text += '&';
        text += caption[at];
    }
    return text;
}

}  // namespace vcl
