/*
 * Turns texels into literals and key-count pairs, and back. encode walks the source with one open
 * Run: invalidateKey closes it by writing its count, then updateKey writes the next element and
 * opens a new run if that element is a key. Output carries the write position and the capacity
 * through these steps. decode copies literals and expands pairs. Elements and counts pass through
 * the virtual writeBlock, writeRunLength and readRunLength, so a derived codec can change their
 * layout without touching the loops.
 */
#include "resource/ZKUMultiKeyRunLengthCodec.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace
{
template <class T> T reversed(T value)
{
    if constexpr (sizeof(T) == 1)
    {
        return value;
    }
    else if constexpr (sizeof(T) == 2)
    {
        return __builtin_bswap16(value);
    }
    else
    {
        return __builtin_bswap32(value);
    }
}

// The big-endian value of an element as it lies in memory, and back.
template <class T> T streamOrder(T value)
{
    // Swapping twice gives the start value, so one function serves both directions. On a
    // little-endian machine the bytes 12 34 load as 0x3412 and come out as 0x1234.
    return std::endian::native == std::endian::big ? value : reversed(value);
}
} // namespace

// One element holds the count, so the longest single run is 255, 65535 or 4294967295 elements for
// the three instantiated types.
template <class T>
ZKUMultiKeyRunLengthCodec<T>::ZKUMultiKeyRunLengthCodec(unsigned int keyCount, unsigned long const* keys)
    : ZKUMultiKeyRunLengthCodec(keyCount, keys, 1, std::numeric_limits<T>::max())
{
}

template <class T>
ZKUMultiKeyRunLengthCodec<T>::ZKUMultiKeyRunLengthCodec(unsigned int keyCount, unsigned long const* keys,
                                                        unsigned int countElements, unsigned long maxCount)
    : mKeyCount(keyCount), mpKeys(keys), mCountElements(countElements), mMaxCount(maxCount)
{
}

template <class T>
unsigned int ZKUMultiKeyRunLengthCodec<T>::encode(void* dst, unsigned int dstCapacity, void const* src,
                                                  unsigned int srcCount)
{
    Output out{static_cast<T*>(dst), dstCapacity, 0};
    Run run;
    T const* const in = static_cast<T const*>(src);
    for (unsigned int i = 0; i < srcCount; ++i)
    {
        // Literals leave the length at 0, so a repeated non-key element fails this test and is
        // written again.
        if (run.length != 0 && in[i] == run.key)
        {
            ++run.length;
        }
        else if (!invalidateKey(out, run) || !updateKey(out, run, in[i]))
        {
            return out.position;
        }
    }
    // The result can be ignored: the position covers whole items whether or not the last pairs
    // fitted.
    invalidateKey(out, run);
    return out.position;
}

template <class T>
unsigned int ZKUMultiKeyRunLengthCodec<T>::decode(void* dst, unsigned int dstCapacity, void const* src,
                                                  unsigned int srcCount)
{
    if (dstCapacity < srcCount)
    {
        return 0;
    }
    T* const out = static_cast<T*>(dst);
    T const* const in = static_cast<T const*>(src);
    unsigned int position = 0;
    for (unsigned int i = 0; i < srcCount && position < dstCapacity; ++i)
    {
        T const element = in[i];
        if (!isKey(element))
        {
            out[position++] = element;
            continue;
        }
        // i is below srcCount, so the subtraction cannot wrap. With 5 elements and a key at index
        // 4, 0 elements remain and the loop ends.
        if (srcCount - i - 1 < mCountElements)
        {
            break;
        }
        // Limiting the count to the space left keeps the fill inside the destination. A count of 0
        // writes nothing.
        unsigned long const count =
            std::min<unsigned long>(readRunLength(in + i + 1), dstCapacity - position);
        std::fill_n(out + position, count, element);
        position += static_cast<unsigned int>(count);
        // Steps over the count; the loop's own increment steps over the key.
        i += mCountElements;
    }
    return position;
}

template <class T>
unsigned int ZKUMultiKeyRunLengthCodec<T>::writeBlock(T* dst, T const& value, unsigned int position)
{
    dst[position] = value;
    return position + 1;
}

template <class T>
unsigned int ZKUMultiKeyRunLengthCodec<T>::writeRunLength(T* dst, unsigned long count, unsigned int position)
{
    // invalidateKey passes at most mMaxCount, so with the one-element constructor the cast loses
    // nothing.
    dst[position] = streamOrder(static_cast<T>(count));
    return position + 1;
}

template <class T> unsigned long ZKUMultiKeyRunLengthCodec<T>::readRunLength(T const* src) const
{
    return streamOrder(*src);
}

template <class T> T ZKUMultiKeyRunLengthCodec<T>::reverseBytes(T value)
{
    return reversed(value);
}

template <class T> bool ZKUMultiKeyRunLengthCodec<T>::isKey(T element) const
{
    unsigned long const value = streamOrder(element);
    // With no keys the search range is empty and all elements become literals.
    return std::find(mpKeys, mpKeys + mKeyCount, value) != mpKeys + mKeyCount;
}

template <class T> bool ZKUMultiKeyRunLengthCodec<T>::updateKey(Output& out, Run& run, T element)
{
    bool const key = isKey(element);
    // A key is accepted only together with room for its count, because invalidateKey writes the
    // first count without a check.
    if (!out.fits(key ? 1 + mCountElements : 1))
    {
        return false;
    }
    out.position = writeBlock(out.data, element, out.position);
    if (key)
    {
        run.key = element;
        run.length = 1;
    }
    return true;
}

template <class T> bool ZKUMultiKeyRunLengthCodec<T>::invalidateKey(Output& out, Run& run)
{
    if (run.length == 0)
    {
        return true;
    }
    // With a maximum of 255, a run of 600 gives 255 for the key already written and leaves 345,
    // which the loop writes as pairs of 255 and 90.
    unsigned long chunk = std::min(run.length, mMaxCount);
    unsigned long remaining = run.length - chunk;
    run.length = 0;
    // The first count's room was kept when the run opened.
    out.position = writeRunLength(out.data, chunk, out.position);
    while (remaining != 0)
    {
        if (!out.fits(1 + mCountElements))
        {
            return false;
        }
        chunk = std::min(remaining, mMaxCount);
        remaining -= chunk;
        out.position = writeBlock(out.data, run.key, out.position);
        out.position = writeRunLength(out.data, chunk, out.position);
    }
    return true;
}

// The member templates are defined in this source file, so each element type in use must be
// instantiated here, matching the extern declarations in the header.
template class ZKUMultiKeyRunLengthCodec<unsigned char>;
template class ZKUMultiKeyRunLengthCodec<unsigned short>;
template class ZKUMultiKeyRunLengthCodec<std::uint32_t>;
