#pragma once
#include "core/string/ZKStringBase.h"

// 8-bit text (UTF-8 where text is converted); buffers and text operations as ZKStringBase.
class ZKString : public ZKStringBase<char, ZKString>
{
public:
    static ZKString const kEmpty;
    static constexpr unsigned long kMaxLength = 0x7FFFFFF0;

    ZKString() = default;
    ZKString(char const* text) { set(text); }
    explicit ZKString(IZKStringAllocator& allocator) : ZKStringBase(allocator) {}
    using ZKStringBase::operator=;

    using ZKStringBase::set;
    // Whole numbers strictly between -2^31 and 2^31 as "%d", every other value as "%f".
    void set(float value);
    // Formats, in the C locale, through one shared buffer of 1024 characters; a result of 1023
    // characters or more, or a failed format, keeps its first 1022. A null format clears.
    void printf(char const* format, ...) __attribute__((format(printf, 2, 3)));

    // A-Z and a-z only, as in the C locale.
    void toUpper();
    // The text read as a number (leading blanks skipped, C locale); 0 for the null string.
    float getFloat() const;
    double getDouble() const;
    // UTF-16 to UTF-8 through the system layer. Null text, no system layer or malformed text:
    // the null string.
    void convert(char16_t const* text);
};
