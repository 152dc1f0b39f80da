/*
 * Adds what only the 8-bit string has: numbers to text and back, formatting, upper case and
 * conversion from UTF-16. Formatting and parsing run inside a C locale scope, and new text is
 * stored through the base class.
 */
#include "core/string/ZKString.h"

#include "core/platform/SAL.h"
#include "core/string/ZKCLocaleScope.h"
#include "core/string/ZKStringUnits.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

ZKString const ZKString::kEmpty("");

void ZKString::set(float value)
{
    // The longest fixed float needs a sign, 39 digits, a point and 6 decimals, 47 characters in
    // all. to_chars writes no terminator, so the length is passed on.
    char text[64];
    std::to_chars_result result;
    // The range test guards the cast to int, which is undefined outside int's range. 3.0 gives
    // "3", 2.5 gives "2.500000", and NaN fails the test.
    if (value > -2147483648.0f && value < 2147483648.0f && value == std::trunc(value))
    {
        result = std::to_chars(text, text + sizeof(text), static_cast<int>(value));
    }
    else
    {
        result =
            std::to_chars(text, text + sizeof(text), static_cast<double>(value), std::chars_format::fixed, 6);
    }
    set(text, static_cast<unsigned long>(result.ptr - text));
}

void ZKString::printf(char const* format, ...)
{
    if (format == nullptr)
    {
        clear();
        return;
    }
    int result;
    {
        ZKCLocaleScope cLocale;
        va_list args;
        va_start(args, format);
        sFormatBuffer[0] = 0;
        // The text is built in the shared buffer first, so an argument may point into this string.
        result = std::vsnprintf(sFormatBuffer, kFormatBufferSize, format, args);
        va_end(args);
    }
    setFormatted(result);
}

void ZKString::toUpper()
{
    for (unsigned long i = 0; i < length(); ++i)
    {
        mpData[i] = ZKStringUnits::toUpper(mpData[i]);
    }
}

float ZKString::getFloat() const
{
    return static_cast<float>(getDouble());
}

double ZKString::getDouble() const
{
    if (mpData == nullptr)
    {
        return 0.0;
    }
    ZKCLocaleScope cLocale;
    return std::strtod(mpData, nullptr);
}

void ZKString::convert(char16_t const* text)
{
    SAL const* sal = SAL::getInstance();
    unsigned long const size =
        text != nullptr && sal != nullptr ? sal->computeUnicodeToCharOutputLength(text) : 0;
    // size counts the terminator, hence size - 1; a non-zero result from unicodeToChar is a
    // failure.
    if (size == 0 || !resize(size - 1, false) || sal->unicodeToChar(text, size, mpData) != 0)
    {
        clear();
    }
}
