#pragma once
#include <cstdint>

// Up to eight flags as the low bits of one byte, all clear at start.
template <unsigned int Count> class ZKUFlags
{
    static_assert(Count <= 8, "the flags fit in one byte");

public:
    void set(unsigned int index) { mBits = static_cast<std::uint8_t>(mBits | (1u << index)); }
    void clear(unsigned int index) { mBits = static_cast<std::uint8_t>(mBits & ~(1u << index)); }
    bool isSet(unsigned int index) const { return index < Count && (mBits & (1u << index)) != 0; }
    std::uint8_t bits() const { return mBits; }

private:
    std::uint8_t mBits = 0;
};
