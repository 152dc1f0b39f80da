#pragma once

class IZKStringAllocator;

// Text of units T in a buffer from a pluggable allocator: what ZKString (char) and ZKUnicodeString
// (char16_t) share. S is the concrete class, the type of copies and results; it supplies
// kMaxLength. Lengths, capacities and positions count units.
//
// The null string has no buffer and differs from "". Whenever a buffer exists it is terminated at
// the length. A string never writes through a buffer it did not get: when no allocator can serve
// a request the string becomes null. A string whose own allocator runs out (a static string's
// inline buffer) moves on to the shared heap allocator.
//
// Positions count from 0; searches return -1 when nothing is found.
template <class T, class S> class ZKStringBase
{
public:
    S& operator=(T const* text);

    // Room for n units plus the terminator; a shorter n keeps the buffer. With keep the text
    // stays, without it the string becomes "". False, with the string null, when no buffer could
    // be had.
    bool reserve(unsigned long n, bool keep);
    // reserve, then the length is n and the terminator follows. Without keep the caller fills the
    // n units through data(). Inline while the buffer has room: writers set the length after every
    // piece they copy in.
    bool resize(unsigned long n, bool keep)
    {
        if (mpData == nullptr || n >= mCapacity)
        {
            return resizeGrowing(n, keep);
        }
        if (!keep)
        {
            mpData[0] = 0;
        }
        mLengthPlusOne = static_cast<unsigned int>(n + 1);
        mpData[n] = 0;
        return true;
    }
    // Gives the buffer back: the null string.
    void clear();

    // Exactly n units of text; a null text clears.
    void set(T const* text, unsigned long n);
    void set(T const* text);

    // Appending to the null string sets it; appending nothing leaves it null.
    void append(S const& other);
    void append(T const* text);
    // At most n units, fewer when text ends first.
    void append(T const* text, unsigned long n);
    void append(T c);
    // 0 gives ""; an n of the length or more changes nothing.
    void truncate(unsigned long n);
    // out gets n units from pos, or the rest when fewer remain; "" when pos is past the length or
    // n is 0. out may be this string.
    void substr(S& out, unsigned long pos, unsigned long n) const;
    // As above, but the null string where the other gives "" for pos past the length or n 0.
    S substr(unsigned long pos, unsigned long n) const;

    // First c at or after pos.
    long find(T c, unsigned long pos) const;
    // Last c at or after pos.
    long rfind(T c, unsigned long pos) const;
    // First place at or after pos where other's text follows; "" is found at pos itself.
    long find(S const& other, unsigned long pos, bool caseSensitive) const;
    // Replaces the first c at or after pos by r; returns its position.
    long findreplace(T c, unsigned long pos, T r);
    void replaceAll(T c, T r);
    // A-Z only, as in the C locale.
    void toLower();

    bool isNull() const { return mLengthPlusOne == 0; }
    bool empty() const { return mLengthPlusOne <= 1; }
    unsigned long length() const { return mLengthPlusOne == 0 ? 0 : mLengthPlusOne - 1; }
    unsigned long capacity() const { return mCapacity; }
    // Never null: "" for the null string.
    T const* c_str() const { return mpData != nullptr ? mpData : kNoText; }
    // The buffer itself; null for the null string.
    T* data() { return mpData; }

    // Unit order, units taken as unsigned; the null string orders first and equals only the null
    // text.
    int compare(T const* text) const;
    // Takes this base, the type of this, so that a == b is not ambiguous with its reversed form.
    bool operator==(ZKStringBase const& other) const;
    bool operator!=(ZKStringBase const& other) const { return !(*this == other); }
    bool operator==(T const* text) const;
    bool operator!=(T const* text) const { return !(*this == text); }

protected:
    static constexpr T kNoText[1] = {};
    // printf formats into this one shared buffer.
    static constexpr int kFormatBufferSize = 1024;
    static inline T sFormatBuffer[kFormatBufferSize];

    // The null string with the shared heap allocator.
    ZKStringBase();
    // The null string with allocator.
    explicit ZKStringBase(IZKStringAllocator& allocator);
    // Copies take the heap allocator, whatever other's is.
    ZKStringBase(ZKStringBase const& other);
    virtual ~ZKStringBase();
    ZKStringBase& operator=(ZKStringBase const& other);

    // Forgets the buffer when it came from allocator, so that nothing hands it back later; a
    // string with an allocator inside it calls this before the allocator goes away.
    void detach(IZKStringAllocator const& allocator);
    // Takes a format's result from sFormatBuffer: a failed one, or one of 1023 units or more,
    // keeps its first 1022.
    void setFormatted(int result);
    long findUnits(T const* text, unsigned long n, unsigned long pos, bool caseSensitive) const;

    unsigned int mLengthPlusOne;
    unsigned int mCapacity;
    T* mpData;
    IZKStringAllocator* mpAllocator;

private:
    // resize where the buffer must grow.
    bool resizeGrowing(unsigned long n, bool keep);
    // Appends n units that may lie in this string's own buffer.
    void appendUnits(T const* text, unsigned long n);
};
