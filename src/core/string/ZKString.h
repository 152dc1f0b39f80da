#pragma once

class IZKStringAllocator;

// 8-bit text (UTF-8 where text is converted) in a buffer from a pluggable allocator. The null
// string has no buffer and differs from "". Whenever a buffer exists it is terminated at the
// length.
//
// A string never writes through a buffer it did not get: when no allocator can serve a request the
// string becomes null. A string whose own allocator runs out (a static string's inline buffer)
// moves on to the shared heap allocator.
//
// Positions count from 0; searches return -1 when nothing is found.
class ZKString
{
public:
    static ZKString const kEmpty;
    static constexpr unsigned long kMaxLength = 0x7FFFFFF0;

    ZKString();
    ZKString(char const* text);
    ZKString(ZKString const& other);
    explicit ZKString(IZKStringAllocator& allocator);
    virtual ~ZKString();
    ZKString& operator=(ZKString const& other);
    ZKString& operator=(char const* text);

    // Room for n characters plus the terminator; a shorter n keeps the buffer. With keep the text
    // stays, without it the string becomes "". False, with the string null, when no buffer could
    // be had.
    bool reserve(unsigned long n, bool keep);
    // reserve, then the length is n and the terminator follows. Without keep the caller fills the
    // n characters through data().
    bool resize(unsigned long n, bool keep);
    // Gives the buffer back: the null string.
    void clear();

    // Exactly n characters of text; a null text clears.
    void set(char const* text, unsigned long n);
    void set(char const* text);
    // Whole numbers strictly between -2^31 and 2^31 as "%d", every other value as "%f".
    void set(float value);
    // Formats, in the C locale, through one shared buffer of 1024 characters; a result of 1023
    // characters or more, or a failed format, keeps its first 1022. A null format clears.
    void printf(char const* format, ...) __attribute__((format(printf, 2, 3)));

    // Appending to the null string sets it; appending nothing leaves it null.
    void append(ZKString const& other);
    void append(char const* text);
    // At most n characters, fewer when text ends first.
    void append(char const* text, unsigned long n);
    void append(char c);
    // 0 gives ""; an n of the length or more changes nothing.
    void truncate(unsigned long n);
    // out gets n characters from pos, or the rest when fewer remain; "" when pos is past the
    // length or n is 0. out may be this string.
    void substr(ZKString& out, unsigned long pos, unsigned long n) const;
    // As above, but the null string where the other gives "" for pos past the length or n 0.
    ZKString substr(unsigned long pos, unsigned long n) const;

    // First c at or after pos.
    long find(char c, unsigned long pos) const;
    // Last c at or after pos.
    long rfind(char c, unsigned long pos) const;
    // First place at or after pos where other's text follows; "" is found at pos itself.
    long find(ZKString const& other, unsigned long pos, bool caseSensitive) const;
    // Replaces the first c at or after pos by r; returns its position.
    long findreplace(char c, unsigned long pos, char r);
    void replaceAll(char c, char r);
    // A-Z and a-z only, as in the C locale.
    void toLower();
    void toUpper();
    // The text read as a number (leading blanks skipped, C locale); 0 for the null string.
    float getFloat() const;
    double getDouble() const;
    // UTF-16 to UTF-8 through the system layer. Null text, no system layer or malformed text:
    // the null string.
    void convert(char16_t const* text);

    bool isNull() const { return mLengthPlusOne == 0; }
    bool empty() const { return mLengthPlusOne <= 1; }
    unsigned long length() const { return mLengthPlusOne == 0 ? 0 : mLengthPlusOne - 1; }
    unsigned long capacity() const { return mCapacity; }
    // Never null: "" for the null string.
    char const* c_str() const { return mpData != nullptr ? mpData : ""; }
    // The buffer itself; null for the null string.
    char* data() { return mpData; }

    // strcmp order; the null string orders first and equals only the null text.
    int compare(char const* text) const;
    bool operator==(ZKString const& other) const;
    bool operator!=(ZKString const& other) const { return !(*this == other); }
    bool operator==(char const* text) const;
    bool operator!=(char const* text) const { return !(*this == text); }

protected:
    // Forgets the buffer when it came from allocator, so that nothing hands it back later; a
    // string with an allocator inside it calls this before the allocator goes away.
    void detach(IZKStringAllocator const& allocator);

private:
    // Appends n characters that may lie in this string's own buffer.
    void appendUnits(char const* text, unsigned long n);

    unsigned int mLengthPlusOne;
    unsigned int mCapacity;
    char* mpData;
    IZKStringAllocator* mpAllocator;
};
