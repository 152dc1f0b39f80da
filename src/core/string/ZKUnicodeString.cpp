/*
 * Adds to the shared string base what UTF-16 text needs: formatting, searches for sets of units,
 * and conversion from bytes or UTF-8. The buffer and its length are changed through the base's own
 * operations, except that convert lets the system layer write straight into the resized buffer.
 */
#include "core/string/ZKUnicodeString.h"

#include "core/platform/SAL.h"
#include "core/string/ZKStringUnits.h"
#include "core/string/ZKUnicodeFormatter.h"

#include <cstdarg>

ZKUnicodeString const ZKUnicodeString::kEmpty(u"");

void ZKUnicodeString::printf(char16_t const* format, ...)
{
    if (format == nullptr)
    {
        clear();
        return;
    }
    va_list args;
    va_start(args, format);
    // The string changes only after formatting, so its own text may be among the arguments.
    int const result = ZKUnicodeFormatter::format(sFormatBuffer, kFormatBufferSize, format, args);
    va_end(args);
    setFormatted(result);
}

void ZKUnicodeString::append(ZKUnicodeString const& other)
{
    if (!other.empty())
    {
        ZKStringBase::append(other);
    }
}

void ZKUnicodeString::append(char16_t c)
{
    if (c != 0 || isNull())
    {
        ZKStringBase::append(c);
    }
}

void ZKUnicodeString::remove(unsigned long n)
{
    // The comparison comes first because length() - n would wrap round for a larger n.
    truncate(n < length() ? length() - n : 0);
}

long ZKUnicodeString::rfind(char16_t const* set, unsigned long pos) const
{
    long last = -1;
    for (char16_t const* c = set; c != nullptr && *c != 0; ++c)
    {
        long const at = rfind(*c, pos);
        // Each unit of the set is searched on its own and the highest position kept; -1 remains
        // when none is found.
        last = at > last ? at : last;
    }
    return last;
}

long ZKUnicodeString::find_first_of(char16_t const* text, unsigned long pos, bool caseSensitive) const
{
    if (text == nullptr || pos >= length())
    {
        return -1;
    }
    return findUnits(text, ZKStringUnits::length(text), pos, caseSensitive);
}

void ZKUnicodeString::appendBytes(char const* text)
{
    for (char const* c = text; c != nullptr && *c != '\0'; ++c)
    {
        append(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
}

void ZKUnicodeString::convert(char const* text)
{
    SAL const* sal = SAL::getInstance();
    // The size includes the terminator, hence size - 1 below; it is also 0 without a system layer,
    // which keeps a null sal from being used.
    unsigned long const size =
        text != nullptr && sal != nullptr ? sal->computeCharToUnicodeOutputLength(text) : 0;
    if (size == 0 || !resize(size - 1, false) || !sal->charToUnicode(text, size, mpData))
    {
        clear();
    }
}

int ZKUnicodeString::icompare(char16_t const* text) const
{
    return ZKStringUnits::compareNullable(mpData, text, false);
}
