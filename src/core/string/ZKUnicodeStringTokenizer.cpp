/*
 * Collects the pieces reported by ZKTokenSplitter into a vector, copying each from its start and
 * length.
 */
#include "core/string/ZKUnicodeStringTokenizer.h"

#include "core/string/ZKTokenSplitter.h"

ZKUnicodeStringTokenizer::Tokens ZKUnicodeStringTokenizer::tokenize(ZKUnicodeString const& text,
                                                                    char16_t delimiter, bool quotes) const
{
    Tokens tokens;
    if (text.isNull())
    {
        // Answered before the splitter runs, which keeps a null string distinct from an empty one.
        tokens.emplace_back();
        return tokens;
    }
    ZKTokenSplitter::split(text.c_str(), text.length(), delimiter, quotes,
                           [&](char16_t const* first, unsigned long count)
                           { tokens.emplace_back().set(first, count); });
    return tokens;
}
