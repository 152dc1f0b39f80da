#pragma once
#include "resource/IZKUCodec.h"

#include <cstdint>

// Run-length coding of texels of 1, 2 or 4 bytes (T is unsigned char, unsigned short or
// std::uint32_t). Only elements whose value is one of the keys form runs: such an element is followed
// by its run length, 1 to getMaxCount(); every other element stands for itself, so two equal
// non-key elements stay two literals and a lone key still takes a count of 1. A run longer than the
// maximum count is written as several key-count pairs.
//
// Elements and counts are big-endian, the byte order of the console's texture data: an element's
// value, compared with the keys, is read that way, and elements are copied as they lie.
template <class T> class ZKUMultiKeyRunLengthCodec : public IZKUCodec
{
public:
    // The keys are not copied; they stay in the texture header for the codec's life.
    ZKUMultiKeyRunLengthCodec(unsigned int keyCount, unsigned long const* keys);

    unsigned int getBlockSize() const override { return sizeof(T); }
    // Writes whole items only: a key with its count, or a literal. When the next item does not fit
    // the capacity it stops, and what it wrote decodes to a leading part of the source.
    unsigned int encode(void* dst, unsigned int dstCapacity, void const* src, unsigned int srcCount) override;
    // 0 at once when the capacity is below the source count (decoded data is never shorter). Stops at
    // the capacity, cutting a run there, and at the end of the source, dropping a key whose count is
    // missing.
    unsigned int decode(void* dst, unsigned int dstCapacity, void const* src, unsigned int srcCount) override;

    unsigned long getMaxCount() const { return mMaxCount; }

protected:
    // A count of countElements elements holding up to maxCount.
    ZKUMultiKeyRunLengthCodec(unsigned int keyCount, unsigned long const* keys, unsigned int countElements,
                              unsigned long maxCount);

    // Each stores at position and returns the position after what it stored.
    virtual unsigned int writeBlock(T* dst, T const& value, unsigned int position);
    virtual unsigned int writeRunLength(T* dst, unsigned long count, unsigned int position);
    // The count whose first element is at src.
    virtual unsigned long readRunLength(T const* src) const;

    static T reverseBytes(T value);

private:
    // The run being encoded: the key element as it lies in the source; length 0 when none is open.
    struct Run
    {
        T key{};
        unsigned long length = 0;
    };
    struct Output
    {
        T* data;
        unsigned int capacity;
        unsigned int position;
        bool fits(unsigned int elements) const { return capacity - position >= elements; }
    };

    bool isKey(T element) const;
    // Writes the element and opens a run when it is a key, keeping room for the run's count; false
    // when that does not fit.
    bool updateKey(Output& out, Run& run, T element);
    // Writes the open run's count, then key-count pairs for what one count cannot hold, and closes
    // the run; false when a pair does not fit.
    bool invalidateKey(Output& out, Run& run);

    unsigned int mKeyCount;
    unsigned long const* mpKeys;
    unsigned int mCountElements;
    unsigned long mMaxCount;
};

extern template class ZKUMultiKeyRunLengthCodec<unsigned char>;
extern template class ZKUMultiKeyRunLengthCodec<unsigned short>;
extern template class ZKUMultiKeyRunLengthCodec<std::uint32_t>;
