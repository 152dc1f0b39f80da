/*
 * Stores and reads run counts byte by byte, which lets a count span several elements. The base
 * class keeps the encode and decode loops and reaches these overrides through its virtual calls;
 * the constructor gives it the count's size in elements and its largest value, which it uses to
 * reserve room and to split long runs.
 */
#include "resource/ZKUParametricRunLengthCodec.h"

namespace
{
unsigned long maxCountOfWidth(unsigned int width)
{
    // Two bytes give 65536 - 1 = 65535.
    return width >= 4 ? 0xFFFFFFFFul : (1ul << (8 * width)) - 1;
}
} // namespace

template <class T>
ZKUParametricRunLengthCodec<T>::ZKUParametricRunLengthCodec(unsigned int keyCount, unsigned long const* keys,
                                                            unsigned int countWidth, bool swap)
    : ZKUMultiKeyRunLengthCodec<T>(keyCount, keys, countWidth / sizeof(T), maxCountOfWidth(countWidth)),
      mCountWidth(countWidth), mSwap(swap)
{
}

template <class T>
unsigned int ZKUParametricRunLengthCodec<T>::writeBlock(T* dst, T const& value, unsigned int position)
{
    dst[position] = mSwap ? this->reverseBytes(value) : value;
    return position + 1;
}

template <class T>
unsigned int ZKUParametricRunLengthCodec<T>::writeRunLength(T* dst, unsigned long count,
                                                            unsigned int position)
{
    auto* const bytes = reinterpret_cast<unsigned char*>(dst + position);
    bool const reverse = mSwap && (mCountWidth == 2 || mCountWidth == 4 || mCountWidth == 8);
    for (unsigned int i = 0; i < mCountWidth; ++i)
    {
        // Byte i from the top; bytes above the count's own 8 are 0.
        unsigned int const shift = 8 * (mCountWidth - 1 - i);
        // A count of 300 (0x012C) in 2 bytes is stored as 01 2C, or as 2C 01 when reversed.
        bytes[reverse ? mCountWidth - 1 - i : i] =
            shift < 64 ? static_cast<unsigned char>(count >> shift) : 0;
    }
    return position + mCountWidth / sizeof(T);
}

template <class T> unsigned long ZKUParametricRunLengthCodec<T>::readRunLength(T const* src) const
{
    auto const* const bytes = reinterpret_cast<unsigned char const*>(src);
    unsigned long count = 0;
    for (unsigned int i = 0; i < mCountWidth; ++i)
    {
        // The first byte is the most significant: 01 2C gives 1 x 256 + 44 = 300.
        count = count << 8 | bytes[i];
    }
    return count;
}

template class ZKUParametricRunLengthCodec<unsigned char>;
template class ZKUParametricRunLengthCodec<unsigned short>;
template class ZKUParametricRunLengthCodec<std::uint32_t>;
