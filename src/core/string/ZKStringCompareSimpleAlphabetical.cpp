/*
 * Both unit widths go through ZKStringUnits::compareNullable with case sensitivity off, so null
 * texts need no check here.
 */
#include "core/string/ZKStringCompareSimpleAlphabetical.h"

#include "core/string/ZKStringUnits.h"

int ZKStringCompareSimpleAlphabetical::compare(char const* a, char const* b)
{
    return ZKStringUnits::compareNullable(a, b, false);
}

int ZKStringCompareSimpleAlphabetical::compare(char16_t const* a, char16_t const* b)
{
    return ZKStringUnits::compareNullable(a, b, false);
}
