#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"

#include <vector>

// Splits 8-bit text at a delimiter, optionally keeping double-quoted runs whole (see
// ZKTokenSplitter).
class ZKStringTokenizer
{
public:
    using Tokens = std::vector<ZKString, ZKAllocator<ZKString, kAllocBucketGeneral>>;

    // Appends the tokens of text to out, empty ones included; nothing for the null string or "".
    void tokenize(ZKString const& text, char delimiter, Tokens& out, bool quotes) const;
    // As tokenize, leaving out the empty tokens.
    void tokenizeWithoutEmpties(ZKString const& text, char delimiter, Tokens& out, bool quotes) const;
};
