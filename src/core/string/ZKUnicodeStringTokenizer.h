#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"

#include <vector>

// Splits UTF-16 text at a delimiter, optionally keeping double-quoted runs whole (see
// ZKTokenSplitter).
class ZKUnicodeStringTokenizer
{
public:
    using Tokens = std::vector<ZKUnicodeString, ZKAllocator<ZKUnicodeString, kAllocBucketGeneral>>;

    // The tokens of text, empty ones included; "" gives one empty token, the null string one
    // null token.
    Tokens tokenize(ZKUnicodeString const& text, char16_t delimiter, bool quotes) const;
};
