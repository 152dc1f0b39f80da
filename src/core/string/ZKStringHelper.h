#pragma once

class ZKUnicodeString;

// Position-based edits of UTF-16 strings, used to map file names to product variants. Positions
// count units; ranges outside the text change nothing and match nothing.
class ZKStringHelper
{
public:
    // Whether a and b agree up to the first delimiter (or the end) of the shorter: true when both
    // stop at the same delimiter or either ends; when the whole shorter one matched, whether one of
    // them has the delimiter right after it. Null strings agree only with each other.
    static bool areEqualUpToFirstDelimeter(ZKUnicodeString const& a, ZKUnicodeString const& b,
                                           char16_t delimiter);
    // Drops the first n units; n of the length or more gives "".
    static void truncateFront(ZKUnicodeString& text, unsigned long n);
    // Whether units first..last (inclusive) of text are part; an empty part matches the empty range
    // (last one below first).
    static bool isStringEqualToSubstring(ZKUnicodeString const& part, ZKUnicodeString const& text,
                                         unsigned long first, unsigned long last);
    // Removes the units after keep up to and including last (keep < last < length).
    static void removeSubstring(ZKUnicodeString& text, unsigned long keep, unsigned long last);
    // The last c at a position from `from` down to 1 (position 0 is never a hit); -1 when none.
    static long findCharacterReverseFromIndex(ZKUnicodeString const& text, char16_t c, unsigned long from);
};
