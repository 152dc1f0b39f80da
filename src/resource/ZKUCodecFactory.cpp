/*
 * Turns run-time codec parameters into objects of the matching codec class. The element size picks
 * a template instance, and the count width and swap flag then choose between a plain and a
 * parametric run-length codec. Unsupported combinations come back as null instead of a codec.
 */
#include "resource/ZKUCodecFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/ZKUDXT1Codec.h"
#include "resource/ZKUParametricRunLengthCodec.h"

#include <cstdint>
#include <limits>

namespace
{
template <class T>
IZKUCodec* createRunLengthCodec(unsigned long keyCount, unsigned long const* keys, unsigned long countWidth,
                                bool swap)
{
    // Zero stands for one element. With 2-byte elements, a count width of 0 gives 2, 4 is accepted
    // as two elements, and 3 is refused below.
    unsigned long const width = countWidth != 0 ? countWidth : sizeof(T);
    // A count that ends inside an element would be read and written out of step with the stream.
    if (width % sizeof(T) != 0 || width > std::numeric_limits<unsigned int>::max())
    {
        return nullptr;
    }
    unsigned int const keys32 = static_cast<unsigned int>(keyCount);
    // The plain codec is given neither a width nor a swap flag, so it serves just the case where
    // counts are one element wide and unswapped.
    if (swap || width != sizeof(T))
    {
        return new (kAllocBucketGeneral)
            ZKUParametricRunLengthCodec<T>(keys32, keys, static_cast<unsigned int>(width), swap);
    }
    return new (kAllocBucketGeneral) ZKUMultiKeyRunLengthCodec<T>(keys32, keys);
}
} // namespace

IZKUCodec* ZKUCodecFactory::createDXT1Codec(unsigned long width, unsigned long height, bool)
{
    return new (kAllocBucketGeneral)
        ZKUDXT1Codec(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
}

IZKUCodec* ZKUCodecFactory::createMultiKeyRLECodec(unsigned long elementSize, unsigned long keyCount,
                                                   unsigned long const* keys, unsigned long countWidth,
                                                   bool swap)
{
    // The element type is a template argument, so each supported size needs its own case; the
    // types are unsigned and as wide as the size they serve.
    switch (elementSize)
    {
    case 1:
        return createRunLengthCodec<unsigned char>(keyCount, keys, countWidth, swap);
    case 2:
        return createRunLengthCodec<unsigned short>(keyCount, keys, countWidth, swap);
    case 4:
        return createRunLengthCodec<std::uint32_t>(keyCount, keys, countWidth, swap);
    default:
        return nullptr;
    }
}
