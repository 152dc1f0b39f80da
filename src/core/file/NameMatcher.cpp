#include "core/file/NameMatcher.h"

bool NameMatcher::matches() const
{
    char16_t const* name = mpName;
    char16_t const* pattern = mPattern.c_str();
    // Where to resume after the last `*`: the pattern behind it and the name it has swallowed up to.
    char16_t const* starPattern = nullptr;
    char16_t const* starName = nullptr;
    while (*name != u'\0')
    {
        if (*pattern == u'*')
        {
            starPattern = ++pattern;
            starName = name;
        }
        else if (*pattern != u'\0' && matchChar(*name, *pattern))
        {
            ++name;
            ++pattern;
        }
        else if (starPattern != nullptr)
        {
            pattern = starPattern;
            name = ++starName;
        }
        else
        {
            return false;
        }
    }
    while (*pattern == u'*')
    {
        ++pattern;
    }
    return *pattern == u'\0';
}
