#pragma once
#include <string>

// Conversions between the movies' UTF-8 text and the UTF-16 text the game translates and shows.
// Malformed UTF-8 bytes become U+FFFD; code points beyond the basic plane become surrogate pairs.
class GFxText
{
public:
    static std::u16string ToUTF16(std::string const& text);
    static std::string ToUTF8(std::u16string const& text);
};
