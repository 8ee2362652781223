#pragma once
// The shared content lists that artgen reads: the sprite names in sprite-number
// order and the illustration table (picture source per illustration).
#include <string>
#include <vector>

namespace art {

struct Illustration {
    std::string set;     // "fruits", "vegetables", "hiragana", "alphabet", "numbers"
    std::string sprite;  // atlas name
    std::string twemoji; // code point file, or empty
    std::string glyph;   // drawn character, or empty
    std::string word;    // spoken word (kana), shown on the contact sheet only
};

std::vector<std::string> read_sprite_names(const std::string& path);
std::vector<Illustration> read_illustrations(const std::string& path);

} // namespace art
