#pragma once

class IZKStringAllocator;

// UTF-16 text in a buffer from a pluggable allocator; lengths and positions count 16-bit units.
// Otherwise it behaves as ZKString: the null string has no buffer and differs from "", a buffer
// is always terminated, a failed allocation leaves the null string, and a string whose own
// allocator runs out moves on to the shared heap allocator.
class ZKUnicodeString
{
public:
    static ZKUnicodeString const kEmpty;
    static constexpr unsigned long kMaxLength = 0x3FFFFFF0;

    ZKUnicodeString();
    ZKUnicodeString(char16_t const* text);
    ZKUnicodeString(char16_t const* text, unsigned long n);
    ZKUnicodeString(ZKUnicodeString const& other);
    explicit ZKUnicodeString(IZKStringAllocator& allocator);
    virtual ~ZKUnicodeString();
    ZKUnicodeString& operator=(ZKUnicodeString const& other);
    ZKUnicodeString& operator=(char16_t const* text);

    // As ZKString::reserve, resize and clear.
    bool reserve(unsigned long n, bool keep);
    bool resize(unsigned long n, bool keep);
    void clear();

    // Exactly n units of text; a null text clears.
    void set(char16_t const* text, unsigned long n);
    void set(char16_t const* text);
    // Formats through one shared buffer of 1024 units; a result of 1023 units or more, or a failed
    // format, keeps its first 1022. A null format clears. See ZKUnicodeFormatter for the
    // directives.
    void printf(char16_t const* format, ...);

    // Appending to the null string sets it; appending nothing ("" included) leaves it null.
    void append(ZKUnicodeString const& other);
    void append(char16_t const* text);
    // At most n units, fewer when text ends first.
    void append(char16_t const* text, unsigned long n);
    // A unit 0 is ignored, except that the null string becomes the one-unit string holding it.
    void append(char16_t c);
    // 0 gives ""; an n of the length or more changes nothing.
    void truncate(unsigned long n);
    // Drops the last n units; n of the length or more gives "".
    void remove(unsigned long n);
    // As ZKString::substr.
    void substr(ZKUnicodeString& out, unsigned long pos, unsigned long n) const;
    ZKUnicodeString substr(unsigned long pos, unsigned long n) const;

    // First c at or after pos.
    long find(char16_t c, unsigned long pos) const;
    // Last c at or after pos.
    long rfind(char16_t c, unsigned long pos) const;
    // The last unit at or after pos that is any unit of set.
    long rfind(char16_t const* set, unsigned long pos) const;
    // First place at or after pos where other's text follows; "" is found at pos itself.
    long find(ZKUnicodeString const& other, unsigned long pos, bool caseSensitive) const;
    // The whole of text searched from pos (not any one of its units); -1 for pos past the text.
    long find_first_of(char16_t const* text, unsigned long pos, bool caseSensitive) const;
    long findreplace(char16_t c, unsigned long pos, char16_t r);
    void replaceAll(char16_t c, char16_t r);
    // A-Z only, as in the C locale.
    void toLower();
    // UTF-8 to UTF-16 through the system layer. Null text, no system layer or malformed text:
    // the null string.
    void convert(char const* text);
    void convert(char16_t const* text) { set(text); }

    bool isNull() const { return mLengthPlusOne == 0; }
    bool empty() const { return mLengthPlusOne <= 1; }
    unsigned long length() const { return mLengthPlusOne == 0 ? 0 : mLengthPlusOne - 1; }
    unsigned long capacity() const { return mCapacity; }
    // Never null: "" for the null string.
    char16_t const* c_str() const { return mpData != nullptr ? mpData : u""; }
    // The buffer itself; null for the null string.
    char16_t* data() { return mpData; }

    // Unit order; the null string orders first and equals only the null text.
    int compare(char16_t const* text) const;
    // As compare, with A-Z and a-z taken as equal.
    int icompare(char16_t const* text) const;
    bool operator==(ZKUnicodeString const& other) const;
    bool operator!=(ZKUnicodeString const& other) const { return !(*this == other); }
    bool operator==(char16_t const* text) const;
    bool operator!=(char16_t const* text) const { return !(*this == text); }

protected:
    // As ZKString::detach.
    void detach(IZKStringAllocator const& allocator);

private:
    void appendUnits(char16_t const* text, unsigned long n);
    long findUnits(char16_t const* text, unsigned long n, unsigned long pos, bool caseSensitive) const;

    unsigned int mLengthPlusOne;
    unsigned int mCapacity;
    char16_t* mpData;
    IZKStringAllocator* mpAllocator;
};
