/*
 * Copies plain format units straight to a bounded sink and handles each '%' in two steps: parse
 * reads flags, width, precision, length and conversion into a Directive, then putDirective fetches
 * the value and writes it. Both take from the same argument list, so the caller must pass '*'
 * counts before the value they belong to. Text and characters are padded here, while numbers go
 * through snprintf with a rebuilt 8-bit format and are copied over. The first refused directive
 * ends the loop, but the sink still gets its terminator.
 */
#include "core/string/ZKUnicodeFormatter.h"

#include "core/string/ZKCLocaleScope.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace
{
constexpr int kMaxField = 512;
constexpr char kFlags[] = "-+ #0";

enum eLength
{
    kLengthNone,
    kLengthChar,
    kLengthShort,
    kLengthLong,
    kLengthLongLong,
    kLengthMax,
    kLengthSize,
    kLengthPtrDiff,
    kLengthLongDouble,
};

struct Directive
{
    char flags[8] = {};
    int width = 0;
    int precision = -1;
    eLength length = kLengthNone;
    char conversion = 0;

    bool leftAligned() const { return std::strchr(flags, '-') != nullptr; }
};

// Counts the whole result but stores only what fits, keeping room for the terminator.
struct Sink
{
    char16_t* out;
    unsigned long capacity;
    unsigned long length;

    void put(char16_t c)
    {
        // With capacity 4, units 0 to 2 are stored and later ones only counted, so the caller can
        // learn the full length.
        if (length + 1 < capacity)
        {
            out[length] = c;
        }
        ++length;
    }
    void pad(int n)
    {
        for (; n > 0; --n)
        {
            put(u' ');
        }
    }
    void terminate()
    {
        if (capacity != 0)
        {
            // Text that fits ends at its length; cut text ends in the last unit of the buffer.
            out[length < capacity ? length : capacity - 1] = 0;
        }
    }
};

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A number of the format, or one taken from the arguments for '*'. False when it is too large.
bool readCount(char16_t const*& f, va_list& args, int& count)
{
    if (*f == u'*')
    {
        ++f;
        count = va_arg(args, int);
        return count <= kMaxField;
    }
    count = 0;
    while (isDigit(*f))
    {
        count = count * 10 + (*f++ - u'0');
        // Tested after each digit, so a long run of digits is refused before count can overflow.
        if (count > kMaxField)
        {
            return false;
        }
    }
    return true;
}

eLength readLength(char16_t const*& f)
{
    switch (*f)
    {
    case u'h':
        return *++f == u'h' ? (++f, kLengthChar) : kLengthShort;
    case u'l':
        return *++f == u'l' ? (++f, kLengthLongLong) : kLengthLong;
    case u'j':
        return ++f, kLengthMax;
    case u'z':
        return ++f, kLengthSize;
    case u't':
        return ++f, kLengthPtrDiff;
    case u'L':
        return ++f, kLengthLongDouble;
    default:
        return kLengthNone;
    }
}

// Reads the directive after its '%'. False when it is malformed or too wide.
bool parse(char16_t const*& f, va_list& args, Directive& d)
{
    std::size_t flagCount = 0;
    // strchr also finds the terminator, hence the test for 0, and without the limit of 128 the
    // cast would turn a unit such as 0x012D into '-'.
    for (; *f != 0 && *f < 128 && std::strchr(kFlags, static_cast<char>(*f)) != nullptr; ++f)
    {
        if (flagCount + 1 == sizeof(d.flags))
        {
            return false;
        }
        d.flags[flagCount++] = static_cast<char>(*f);
    }
    if (!readCount(f, args, d.width))
    {
        return false;
    }
    if (d.width < 0)
    {
        // As in C, a '*' width of -8 means left-aligned in 8 columns.
        d.flags[flagCount] = '-';
        d.width = -d.width;
    }
    if (*f == u'.')
    {
        ++f;
        if (!readCount(f, args, d.precision))
        {
            return false;
        }
        // A negative precision from '*' counts as none given, while "%.s" without digits leaves 0
        // and prints no text.
        d.precision = d.precision < 0 ? -1 : d.precision;
    }
    d.length = readLength(f);
    if (*f == 0 || *f >= 128)
    {
        return false;
    }
    d.conversion = static_cast<char>(*f++);
    return true;
}

long long signedArgument(eLength length, va_list& args)
{
    switch (length)
    {
    case kLengthChar:
        // Variable arguments narrower than int arrive promoted, so they are read as int and cut
        // back: 300 with "hh" becomes 44.
        return static_cast<signed char>(va_arg(args, int));
    case kLengthShort:
        return static_cast<short>(va_arg(args, int));
    case kLengthLong:
        return va_arg(args, long);
    case kLengthLongLong:
        return va_arg(args, long long);
    case kLengthMax:
        return va_arg(args, std::intmax_t);
    case kLengthSize:
        return va_arg(args, std::make_signed_t<std::size_t>);
    case kLengthPtrDiff:
        return va_arg(args, std::ptrdiff_t);
    default:
        return va_arg(args, int);
    }
}

unsigned long long unsignedArgument(eLength length, va_list& args)
{
    switch (length)
    {
    case kLengthChar:
        return static_cast<unsigned char>(va_arg(args, unsigned int));
    case kLengthShort:
        return static_cast<unsigned short>(va_arg(args, unsigned int));
    case kLengthLong:
        return va_arg(args, unsigned long);
    case kLengthLongLong:
        return va_arg(args, unsigned long long);
    case kLengthMax:
        return va_arg(args, std::uintmax_t);
    case kLengthSize:
        return va_arg(args, std::size_t);
    case kLengthPtrDiff:
        return va_arg(args, std::make_unsigned_t<std::ptrdiff_t>);
    default:
        return va_arg(args, unsigned int);
    }
}

// The directive as the C formatter reads it, with the given length modifier.
void narrowFormat(Directive const& d, char const* lengthModifier, char (&cFormat)[48])
{
    if (d.precision >= 0)
    {
        std::snprintf(cFormat, sizeof(cFormat), "%%%s%d.%d%s%c", d.flags, d.width, d.precision,
                      lengthModifier, d.conversion);
    }
    else
    {
        std::snprintf(cFormat, sizeof(cFormat), "%%%s%d%s%c", d.flags, d.width, lengthModifier, d.conversion);
    }
}

// Numbers and pointers through the C formatter; false when the result is refused.
bool putNumber(Sink& sink, Directive const& d, va_list& args)
{
    char cFormat[48];
    // A double printed by "%.512f" needs at most a sign, 309 digits, a point and 512 decimals, 823
    // characters in all, so it fits.
    char text[2 * kMaxField];
    int n;
    switch (d.conversion)
    {
    case 'd':
    case 'i':
        // Integers are fetched at their own size but passed on as long long, so "%hd" becomes
        // "%0lld"; the 0 stands for no width and reads as a flag without effect.
        narrowFormat(d, "ll", cFormat);
        n = std::snprintf(text, sizeof(text), cFormat, signedArgument(d.length, args));
        break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        narrowFormat(d, "ll", cFormat);
        n = std::snprintf(text, sizeof(text), cFormat, unsignedArgument(d.length, args));
        break;
    case 'p':
        narrowFormat(d, "", cFormat);
        n = std::snprintf(text, sizeof(text), cFormat, va_arg(args, void*));
        break;
    default:
        if (d.length == kLengthLongDouble)
        {
            narrowFormat(d, "L", cFormat);
            n = std::snprintf(text, sizeof(text), cFormat, va_arg(args, long double));
        }
        else
        {
            narrowFormat(d, "", cFormat);
            n = std::snprintf(text, sizeof(text), cFormat, va_arg(args, double));
        }
        break;
    }
    // snprintf returns the length it needed, so a value of the buffer size or more means the text
    // was cut.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof(text))
    {
        return false;
    }
    for (int i = 0; i < n; ++i)
    {
        sink.put(static_cast<unsigned char>(text[i]));
    }
    return true;
}

template <class T> void putText(Sink& sink, Directive const& d, T const* text, int count)
{
    // Width 5 with 3 units gives 2 blanks, before the text or, with '-', after it; the width does
    // not shorten longer text.
    int const padding = d.width > count ? d.width - count : 0;
    if (!d.leftAligned())
    {
        sink.pad(padding);
    }
    for (int i = 0; i < count; ++i)
    {
        // A signed char of 0xE9 would otherwise widen to 0xFFE9 instead of 0x00E9.
        sink.put(static_cast<std::make_unsigned_t<T>>(text[i]));
    }
    if (d.leftAligned())
    {
        sink.pad(padding);
    }
}

template <class T> void putString(Sink& sink, Directive const& d, T const* text, T const* nullText)
{
    text = text != nullptr ? text : nullText;
    int count = 0;
    // The precision applies to the replacement for a null text as well: "%.3s" of null prints
    // "(nu".
    while (text[count] != 0 && (d.precision < 0 || count < d.precision))
    {
        ++count;
    }
    putText(sink, d, text, count);
}

bool putDirective(Sink& sink, Directive const& d, va_list& args)
{
    switch (d.conversion)
    {
    case '%':
        sink.put(u'%');
        return true;
    case 'c':
        if (d.length == kLengthLong)
        {
            // A char16_t passed through the ellipsis is promoted to int, so it must be fetched as
            // one.
            char16_t const unit = static_cast<char16_t>(va_arg(args, int));
            putText(sink, d, &unit, 1);
        }
        else
        {
            char const byte = static_cast<char>(va_arg(args, int));
            putText(sink, d, &byte, 1);
        }
        return true;
    case 's':
        if (d.length == kLengthLong)
        {
            putString(sink, d, va_arg(args, char16_t const*), u"(null)");
        }
        else
        {
            putString(sink, d, va_arg(args, char const*), "(null)");
        }
        return true;
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'p':
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return putNumber(sink, d, args);
    default:
        return false;
    }
}
} // namespace

int ZKUnicodeFormatter::format(char16_t* out, unsigned long capacity, char16_t const* format, va_list args)
{
    // Held for the whole call, so that snprintf writes '.' as the decimal point whatever the
    // process locale.
    ZKCLocaleScope cLocale;
    Sink sink{out, capacity, 0};
    va_list remaining;
    // Where va_list is an array type, the parameter is really a pointer and cannot bind to the
    // helpers' va_list&; the local copy can.
    va_copy(remaining, args);
    bool ok = true;
    for (char16_t const* f = format; ok && *f != 0;)
    {
        if (*f != u'%')
        {
            sink.put(*f++);
            continue;
        }
        ++f;
        Directive directive;
        // A '%' at the end of the format fails in parse, which finds the terminator where the
        // conversion should be.
        ok = parse(f, remaining, directive) && putDirective(sink, directive, remaining);
    }
    va_end(remaining);
    sink.terminate();
    return ok ? static_cast<int>(sink.length) : -1;
}
