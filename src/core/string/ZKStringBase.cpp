/*
 * Implements the string shared by 8-bit and UTF-16 text: a buffer, its capacity, the allocator it
 * came from and the length stored plus one. A stored length of 0 goes with no buffer, the null
 * string, and 1 with an empty text, so the two stay distinct. Only reserve asks for memory here,
 * and it moves the string to the heap allocator when the current one cannot serve. If that fails
 * too, the string is cleared, so running out of memory shows as a null string.
 */
#include "core/string/ZKStringBase.h"

#include "core/string/ZKString.h"
#include "core/string/ZKStringHeapAllocator.h"
#include "core/string/ZKStringUnits.h"
#include "core/string/ZKUnicodeString.h"

#include <cstring>

namespace
{
// The smallest pool block. Shorter requests are raised to it; the allocator rounds the rest.
constexpr unsigned long kMinBufferBytes = 8;
constexpr unsigned long kFormatKeptLength = 1022;

// A cleared 8-bit string gives back everything its allocator handed out to it, a wide one only the
// buffer; the pooled and the fixed allocators take both alike.
void release(IZKStringAllocator& allocator, char* buffer)
{
    allocator.resetAllMyMemory(buffer);
}

void release(IZKStringAllocator& allocator, char16_t* buffer)
{
    allocator.dealloc(buffer);
}
} // namespace

template <class T, class S>
ZKStringBase<T, S>::ZKStringBase() : ZKStringBase(ZKStringHeapAllocator::sInstance())
{
}

// The allocator is kept by address, so it must outlive the string's use of it or be dropped
// through detach.
template <class T, class S>
ZKStringBase<T, S>::ZKStringBase(IZKStringAllocator& allocator)
    : mLengthPlusOne(0), mCapacity(0), mpData(nullptr), mpAllocator(&allocator)
{
}

// A copy starts on the heap allocator, not on other's, which may be a buffer inside the other
// object.
template <class T, class S> ZKStringBase<T, S>::ZKStringBase(ZKStringBase const& other) : ZKStringBase()
{
    if (other.mpData != nullptr)
    {
        set(other.mpData, other.length());
    }
}

template <class T, class S> ZKStringBase<T, S>::~ZKStringBase()
{
    if (mpData != nullptr)
    {
        mpAllocator->dealloc(mpData);
    }
}

template <class T, class S> ZKStringBase<T, S>& ZKStringBase<T, S>::operator=(ZKStringBase const& other)
{
    // Equal pointers mean the same buffer or two null strings, and neither needs any work.
    if (this == &other || mpData == other.mpData)
    {
        return *this;
    }
    if (other.mpData == nullptr)
    {
        clear();
    }
    else
    {
        set(other.mpData, other.length());
    }
    return *this;
}

template <class T, class S> S& ZKStringBase<T, S>::operator=(T const* text)
{
    if (text != mpData)
    {
        set(text);
    }
    return static_cast<S&>(*this);
}

template <class T, class S> bool ZKStringBase<T, S>::reserve(unsigned long n, bool keep)
{
    // One unit must stay free for the terminator: a capacity of 16 serves n = 15, while n = 16
    // needs a new buffer.
    if (mpData != nullptr && n < mCapacity)
    {
        if (!keep)
        {
            mpData[0] = 0;
            mLengthPlusOne = 1;
        }
        return true;
    }
    IZKStringAllocator* allocator = mpAllocator;
    constexpr unsigned long kMinUnits = kMinBufferBytes / sizeof(T);
    // The minimum is 8 units for char and 4 for char16_t, so n = 5 asks for 8 and 6 units
    // respectively.
    unsigned long const wanted = n < kMinUnits ? kMinUnits : n + 1;
    unsigned long count = wanted;
    T* buffer = n <= S::kMaxLength ? static_cast<T*>(allocator->alloc(count, sizeof(T))) : nullptr;
    // The heap allocator steps in when the string's own cannot serve; an n above the maximum
    // length skips both.
    if (buffer == nullptr && n <= S::kMaxLength && allocator != &ZKStringHeapAllocator::sInstance())
    {
        allocator = &ZKStringHeapAllocator::sInstance();
        // The failed alloc took count by reference and may have changed it.
        count = wanted;
        buffer = static_cast<T*>(allocator->alloc(count, sizeof(T)));
    }
    if (buffer == nullptr)
    {
        // Failure loses the old text even when keep is set.
        clear();
        return false;
    }
    if (keep && mpData != nullptr)
    {
        // The stored length includes the terminator, so that is copied too and mLengthPlusOne
        // stays right.
        std::memcpy(buffer, mpData, mLengthPlusOne * sizeof(T));
    }
    else
    {
        buffer[0] = 0;
        mLengthPlusOne = 1;
    }
    // The old buffer goes back only after its text was copied out, and before mpAllocator is
    // replaced, since it belongs to the old allocator. It may be null, which dealloc ignores.
    mpAllocator->dealloc(mpData);
    mpAllocator = allocator;
    mpData = buffer;
    mCapacity = static_cast<unsigned int>(count);
    return true;
}

template <class T, class S> bool ZKStringBase<T, S>::resizeGrowing(unsigned long n, bool keep)
{
    if (!reserve(n, keep))
    {
        return false;
    }
    // Only the length and the terminator are set; units between the old end and n are left for the
    // caller to fill.
    mLengthPlusOne = static_cast<unsigned int>(n + 1);
    mpData[n] = 0;
    return true;
}

template <class T, class S> void ZKStringBase<T, S>::clear()
{
    if (mpData != nullptr)
    {
        // mpAllocator stays as it is, so a string that has moved to the heap takes its next buffer
        // from there too.
        release(*mpAllocator, mpData);
    }
    mpData = nullptr;
    mLengthPlusOne = 0;
    mCapacity = 0;
}

template <class T, class S> void ZKStringBase<T, S>::set(T const* text, unsigned long n)
{
    if (text == nullptr)
    {
        clear();
        return;
    }
    if (mpData != nullptr && n < mCapacity)
    {
        // text may lie in this buffer (a part of this string).
        std::memmove(mpData, text, n * sizeof(T));
        // Written after the move, because an earlier terminator could hit the source: setting
        // "abcdef" to its own last three units would lose the d.
        mpData[n] = 0;
        mLengthPlusOne = static_cast<unsigned int>(n + 1);
        return;
    }
    if (resize(n, false))
    {
        // A part of this string is shorter than the capacity and was handled above, so text does
        // not lie in a buffer that resize gave up.
        std::memcpy(mpData, text, n * sizeof(T));
    }
}

template <class T, class S> void ZKStringBase<T, S>::set(T const* text)
{
    if (text == nullptr)
    {
        clear();
        return;
    }
    set(text, ZKStringUnits::length(text));
}

template <class T, class S> void ZKStringBase<T, S>::setFormatted(int result)
{
    // A result of 1022 is kept whole and 1023 loses its last character. After a failure the length
    // is measured from the buffer, since result holds none.
    if (result < 0 || static_cast<unsigned long>(result) > kFormatKeptLength)
    {
        sFormatBuffer[kFormatKeptLength] = 0;
        set(sFormatBuffer);
    }
    else
    {
        set(sFormatBuffer, static_cast<unsigned long>(result));
    }
}

template <class T, class S> void ZKStringBase<T, S>::append(S const& other)
{
    if (other.mpData == nullptr)
    {
        return;
    }
    // There is no text to extend, so this becomes an assignment.
    if (mpData == nullptr)
    {
        *this = other;
        return;
    }
    appendUnits(other.mpData, other.length());
}

template <class T, class S> void ZKStringBase<T, S>::append(T const* text)
{
    // An empty text changes nothing, so a null string stays null here.
    if (text == nullptr || text[0] == 0)
    {
        return;
    }
    if (mpData == nullptr)
    {
        set(text);
        return;
    }
    appendUnits(text, ZKStringUnits::length(text));
}

template <class T, class S> void ZKStringBase<T, S>::append(T const* text, unsigned long n)
{
    if (text == nullptr || n == 0 || text[0] == 0)
    {
        return;
    }
    unsigned long const available = ZKStringUnits::length(text, n);
    if (mpData == nullptr)
    {
        set(text, available);
        return;
    }
    appendUnits(text, available);
}

template <class T, class S> void ZKStringBase<T, S>::append(T c)
{
    if (mpData == nullptr)
    {
        set(&c, 1);
        return;
    }
    appendUnits(&c, 1);
}

template <class T, class S> void ZKStringBase<T, S>::appendUnits(T const* text, unsigned long n)
{
    unsigned long const oldLength = length();
    // text may be part of this string, and resize may free the buffer it points into. Its place is
    // therefore kept as an offset and turned back into a pointer afterwards.
    bool const ownText = text >= mpData && text < mpData + mCapacity;
    unsigned long const offset = ownText ? static_cast<unsigned long>(text - mpData) : 0;
    // Comparing n with the room left keeps oldLength + n from overflowing. On failure the old text
    // is lost as well.
    if (n > S::kMaxLength - oldLength || !resize(oldLength + n, true))
    {
        clear();
        return;
    }
    // Appending "ab" to itself copies two units from offset 0 to index 2 and gives "abab"; resize
    // has already placed the terminator.
    std::memmove(mpData + oldLength, ownText ? mpData + offset : text, n * sizeof(T));
}

template <class T, class S> void ZKStringBase<T, S>::truncate(unsigned long n)
{
    if (n == 0)
    {
        set(kNoText, 0);
    }
    else if (n < length())
    {
        // Only the terminator moves, so buffer and capacity stay; an n at or past the length
        // changes nothing.
        mpData[n] = 0;
        mLengthPlusOne = static_cast<unsigned int>(n + 1);
    }
}

template <class T, class S> void ZKStringBase<T, S>::substr(S& out, unsigned long pos, unsigned long n) const
{
    // The stored length is 0 for a null string, so no pos passes there. A pos equal to the length
    // passes and yields an empty rest.
    if (pos >= mLengthPlusOne || n == 0)
    {
        out.set(kNoText, 0);
        return;
    }
    unsigned long const rest = length() - pos;
    // n is cut to what is left, so a huge n means everything from pos. out may be this string, as
    // set copes with overlap.
    out.set(mpData + pos, n < rest ? n : rest);
}

template <class T, class S> S ZKStringBase<T, S>::substr(unsigned long pos, unsigned long n) const
{
    S result;
    // With pos out of range or n of 0 the result stays default-constructed, the null string.
    if (pos < mLengthPlusOne && n != 0)
    {
        substr(result, pos, n);
    }
    return result;
}

template <class T, class S> long ZKStringBase<T, S>::find(T c, unsigned long pos) const
{
    unsigned long const n = length();
    for (unsigned long i = pos; i < n; ++i)
    {
        if (mpData[i] == c)
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}

template <class T, class S> long ZKStringBase<T, S>::rfind(T c, unsigned long pos) const
{
    // pos is the lowest index tried, not the start: in "abca" the last a from pos 1 is at 3. i
    // runs one above the tested index, so the unsigned counter cannot wrap below 0.
    for (unsigned long i = length(); i > pos; --i)
    {
        if (mpData[i - 1] == c)
        {
            return static_cast<long>(i - 1);
        }
    }
    return -1;
}

template <class T, class S>
long ZKStringBase<T, S>::find(S const& other, unsigned long pos, bool caseSensitive) const
{
    return findUnits(other.c_str(), other.length(), pos, caseSensitive);
}

template <class T, class S>
long ZKStringBase<T, S>::findUnits(T const* text, unsigned long n, unsigned long pos,
                                   bool caseSensitive) const
{
    unsigned long const ownLength = length();
    // Testing n first keeps ownLength - n from wrapping. With length 5 and n = 2 the starts 0 to 3
    // are possible.
    if (n > ownLength || pos > ownLength - n)
    {
        return -1;
    }
    for (unsigned long i = pos; i <= ownLength - n; ++i)
    {
        if (ZKStringUnits::equal(c_str() + i, text, n, caseSensitive))
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}

template <class T, class S> long ZKStringBase<T, S>::findreplace(T c, unsigned long pos, T r)
{
    // Only the first match from pos is replaced, and its index, or -1, is returned.
    long const at = find(c, pos);
    if (at >= 0)
    {
        mpData[at] = r;
    }
    return at;
}

template <class T, class S> void ZKStringBase<T, S>::replaceAll(T c, T r)
{
    for (unsigned long i = 0; i < length(); ++i)
    {
        if (mpData[i] == c)
        {
            mpData[i] = r;
        }
    }
}

template <class T, class S> void ZKStringBase<T, S>::toLower()
{
    for (unsigned long i = 0; i < length(); ++i)
    {
        mpData[i] = ZKStringUnits::toLower(mpData[i]);
    }
}

template <class T, class S> int ZKStringBase<T, S>::compare(T const* text) const
{
    return ZKStringUnits::compareNullable(mpData, text, true);
}

template <class T, class S> bool ZKStringBase<T, S>::operator==(ZKStringBase const& other) const
{
    // A null string equals only another null string, not an empty one.
    if (mpData == nullptr || other.mpData == nullptr)
    {
        return mpData == other.mpData;
    }
    // Comparing lengths first keeps memcmp inside both buffers, and units after an embedded zero
    // count as well.
    return mLengthPlusOne == other.mLengthPlusOne &&
           std::memcmp(mpData, other.mpData, length() * sizeof(T)) == 0;
}

template <class T, class S> bool ZKStringBase<T, S>::operator==(T const* text) const
{
    return ZKStringUnits::compareNullable(mpData, text, true) == 0;
}

template <class T, class S> void ZKStringBase<T, S>::detach(IZKStringAllocator const& allocator)
{
    // The fixed-size strings keep their allocator as a member, which is destroyed before this
    // base's destructor runs. Dropping the buffer here stops that destructor from calling a dead
    // allocator. Text that moved to the heap has another allocator and is left for the destructor
    // to free.
    if (mpAllocator == &allocator)
    {
        mpData = nullptr;
        mLengthPlusOne = 0;
        mCapacity = 0;
    }
}

// The member definitions are in this source file, so each character type in use needs its
// instantiation here.
template class ZKStringBase<char, ZKString>;
template class ZKStringBase<char16_t, ZKUnicodeString>;
