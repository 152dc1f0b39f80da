#pragma once
#include "core/string/ZKStringFixedAllocator.h"

// The inline buffer of a fixed-size string of N units of T.
template <unsigned long N, class T> class ZKStringStackAllocator : public ZKStringFixedAllocator
{
public:
    // N units raised to a multiple of 4, and at least the 8 that an 8-bit string asks for.
    static constexpr unsigned long kCapacity = (N + 3) / 4 * 4 < 8 ? 8 : (N + 3) / 4 * 4;

    ZKStringStackAllocator() : ZKStringFixedAllocator(mBuffer, kCapacity, sizeof(T)) {}

private:
    T mBuffer[kCapacity];
};
