#pragma once
#include "resource/ZKUMultiKeyRunLengthCodec.h"

// The run-length codec with run counts of a width of their own: countWidth bytes, a whole number of
// elements, big-endian, holding up to 2^(8 x countWidth) - 1 (4294967295 for 4 bytes and more).
// With the swap flag the encoder writes for the other byte order: every element reversed, and
// counts of 2, 4 or 8 bytes reversed. The decoder never swaps.
template <class T> class ZKUParametricRunLengthCodec : public ZKUMultiKeyRunLengthCodec<T>
{
public:
    // countWidth must be a positive multiple of sizeof(T); the keys stay the caller's.
    ZKUParametricRunLengthCodec(unsigned int keyCount, unsigned long const* keys, unsigned int countWidth,
                                bool swap);

protected:
    unsigned int writeBlock(T* dst, T const& value, unsigned int position) override;
    unsigned int writeRunLength(T* dst, unsigned long count, unsigned int position) override;
    unsigned long readRunLength(T const* src) const override;

private:
    unsigned int mCountWidth;
    bool mSwap;
};

extern template class ZKUParametricRunLengthCodec<unsigned char>;
extern template class ZKUParametricRunLengthCodec<unsigned short>;
extern template class ZKUParametricRunLengthCodec<std::uint32_t>;
