#pragma once
// Automatic access keys for the captions of one menu level.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TAccessKey {
    char key = 0;                            // 'A'..'Z' or '0'..'9'; 0: none
    std::size_t offset = std::string::npos;  // byte offset of its character in the caption
    bool operator==(const TAccessKey&) const = default;
};

// For each caption (UTF-8) in turn: its first character that, upper-cased,
// is an ASCII letter or digit not yet taken by an earlier caption.
std::vector<TAccessKey> AutomaticAccessKeys(std::span<const std::string_view> captions);

// The caption as the window system's menu text: every "&" doubled, and a
// "&" put before the access key's character.
std::string MenuTextWithAccessKey(std::string_view caption, const TAccessKey& key);

}  // namespace vcl
