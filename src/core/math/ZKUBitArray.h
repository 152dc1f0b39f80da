#pragma once

// One bit per index: bit n is bit (n mod 8), least significant first, of byte n / 8. The buffer
// holds 0 or a power of two bytes and grows to hold every bit set.
class ZKUBitArray
{
public:
    ZKUBitArray() = default;
    ZKUBitArray(ZKUBitArray const& other);
    ZKUBitArray& operator=(ZKUBitArray const& other);
    ~ZKUBitArray();

    // False when the buffer cannot grow to hold bit n.
    bool setBit(unsigned int n);
    // Nothing for a bit beyond the buffer.
    void clearBit(unsigned int n);
    // False for a bit beyond the buffer.
    bool isBitSet(unsigned int n) const;
    void clearAll();
    // Sizes the buffer to the smallest power of two bytes that hold bits, keeping what fits. False,
    // with the array unchanged, when no memory can be had.
    bool setNumber(unsigned int bits);
    // True when any bit in [from, to) is set.
    bool hasBitsInRange(unsigned int from, unsigned int to) const;
    unsigned int getNumBits() const { return mByteCount * 8; }

private:
    unsigned char* mpBytes = nullptr;
    unsigned int mByteCount = 0;
};
