/*
 * Compares strings with null settled before the C library is called: two nulls are equal, null
 * against "a" gives -1.
 */
#include "physkit/hkString.h"

#include <cstring>
#include <strings.h>

int hkString::strCmp(char const* a, char const* b)
{
    if (!a || !b)
        return (a != nullptr) - (b != nullptr);
    return std::strcmp(a, b);
}

int hkString::strCasecmp(char const* a, char const* b)
{
    if (!a || !b)
        return (a != nullptr) - (b != nullptr);
    return ::strcasecmp(a, b);
}
