#pragma once
#include "core/string/ZKUnicodeString.h"

// Matches a whole name against a whole pattern in which `*` stands for any run of characters (none
// included); every other character matches only itself, case counting.
class NameMatcher
{
public:
    // The name is borrowed and must outlive the matcher.
    NameMatcher(char16_t const* name, ZKUnicodeString const& pattern) : mpName(name), mPattern(pattern) {}

    bool matches() const;
    static bool matchChar(char16_t a, char16_t b) { return a == u'*' || b == u'*' || a == b; }

private:
    char16_t const* mpName;
    ZKUnicodeString mPattern;
};
