#pragma once
#include "core/string/ZKStringBase.h"

// UTF-16 text; buffers and text operations as ZKStringBase, with the differences below.
class ZKUnicodeString : public ZKStringBase<char16_t, ZKUnicodeString>
{
public:
    static ZKUnicodeString const kEmpty;
    static constexpr unsigned long kMaxLength = 0x3FFFFFF0;

    ZKUnicodeString() = default;
    ZKUnicodeString(char16_t const* text) { set(text); }
    ZKUnicodeString(char16_t const* text, unsigned long n) { set(text, n); }
    explicit ZKUnicodeString(IZKStringAllocator& allocator) : ZKStringBase(allocator) {}
    using ZKStringBase::operator=;

    // Formats through one shared buffer of 1024 units; a result of 1023 units or more, or a failed
    // format, keeps its first 1022. A null format clears. See ZKUnicodeFormatter for the
    // directives.
    void printf(char16_t const* format, ...);

    using ZKStringBase::append;
    // Unlike ZKString, appending "" leaves the null string null.
    void append(ZKUnicodeString const& other);
    // A unit 0 is ignored, except that the null string becomes the one-unit string holding it.
    void append(char16_t c);
    // Appends each byte of text as the unit of the same code (0-255), without the system layer:
    // for names and URLs, which are plain bytes.
    void appendBytes(char const* text);
    // Drops the last n units; n of the length or more gives "".
    void remove(unsigned long n);

    using ZKStringBase::rfind;
    // The last unit at or after pos that is any unit of set.
    long rfind(char16_t const* set, unsigned long pos) const;
    // The whole of text searched from pos (not any one of its units); -1 for pos past the text.
    long find_first_of(char16_t const* text, unsigned long pos, bool caseSensitive) const;
    // UTF-8 to UTF-16 through the system layer. Null text, no system layer or malformed text:
    // the null string.
    void convert(char const* text);
    void convert(char16_t const* text) { set(text); }

    // As compare, with A-Z and a-z taken as equal.
    int icompare(char16_t const* text) const;
};
