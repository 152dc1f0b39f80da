/*
 * Compares and edits UTF-16 strings by unit position, reading through c_str() and changing the
 * text in place. The edits lean on ZKUnicodeString's own substr and truncate to keep length and
 * terminator in step. Much of the care goes into unsigned positions, where 0 - 1 wraps to the
 * largest value.
 */
#include "core/string/ZKStringHelper.h"

#include "core/string/ZKStringUnits.h"
#include "core/string/ZKUnicodeString.h"

bool ZKStringHelper::areEqualUpToFirstDelimeter(ZKUnicodeString const& a, ZKUnicodeString const& b,
                                                char16_t delimiter)
{
    if (a.isNull() || b.isNull())
    {
        return a.isNull() && b.isNull();
    }
    unsigned long const shorter = a.length() < b.length() ? a.length() : b.length();
    char16_t const* pa = a.c_str();
    char16_t const* pb = b.c_str();
    for (unsigned long i = 0;;)
    {
        if (pa[i] == 0 || pa[i] == delimiter || pb[i] == 0 || pb[i] == delimiter)
        {
            // With '.' as delimiter, "a.x" and "a.y" stop together at position 1 and agree, while
            // "a.x" and "ab" do not. An empty text ends at once and agrees with any non-null one.
            return pa[i] == pb[i] || pa[i] == 0 || pb[i] == 0;
        }
        if (pa[i] != pb[i])
        {
            return false;
        }
        if (++i == shorter)
        {
            // "ab" against "ab.c" gives true, since '.' follows the shared part; "ab" against
            // "abc" gives false.
            return pa[i] == delimiter || pb[i] == delimiter;
        }
    }
}

void ZKStringHelper::truncateFront(ZKUnicodeString& text, unsigned long n)
{
    if (text.isNull() || n == 0)
    {
        return;
    }
    unsigned long const length = text.length();
    text.substr(text, n < length ? n : length, length);
}

bool ZKStringHelper::isStringEqualToSubstring(ZKUnicodeString const& part, ZKUnicodeString const& text,
                                              unsigned long first, unsigned long last)
{
    // An empty range such as first 0 with last one below it wraps back to a count of 0, so it must
    // be accepted before the range check below.
    unsigned long const count = last + 1 - first;
    if (count != part.length())
    {
        return false;
    }
    if (count == 0)
    {
        return true;
    }
    if (first > last || last >= text.length())
    {
        return false;
    }
    return ZKStringUnits::equal(text.c_str() + first, part.c_str(), count, true);
}

void ZKStringHelper::removeSubstring(ZKUnicodeString& text, unsigned long keep, unsigned long last)
{
    unsigned long const length = text.length();
    if (keep >= last || last >= length)
    {
        return;
    }
    char16_t* units = text.data();
    // Copying runs forward and includes the terminator. In "abcdef" with keep 1 and last 3, 'e'
    // and 'f' move to 2 and 3, and truncate(4) leaves "abef".
    for (unsigned long from = last + 1, to = keep + 1; from <= length; ++from, ++to)
    {
        units[to] = units[from];
    }
    text.truncate(length - (last - keep));
}

long ZKStringHelper::findCharacterReverseFromIndex(ZKUnicodeString const& text, char16_t c,
                                                   unsigned long from)
{
    unsigned long const length = text.length();
    // For an empty text length - 1 wraps, and i < length then stops the loop before any unit is
    // read.
    for (unsigned long i = from < length ? from : length - 1; i >= 1 && i < length; --i)
    {
        if (text.c_str()[i] == c)
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}
