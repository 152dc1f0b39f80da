#pragma once
#include "resource/IZKByteSwizzler.h"

#include <bit>

// The console's swizzler: every value stays as it is, a float becomes its bit pattern.
class ZKNullByteSwizzler : public IZKByteSwizzler
{
public:
    int swizzle(int value) const override { return value; }
    unsigned int swizzle(unsigned int value) const override { return value; }
    short swizzle(short value) const override { return value; }
    unsigned short swizzle(unsigned short value) const override { return value; }
    char swizzle(char value) const override { return value; }
    bool swizzle(bool value) const override { return value; }
    unsigned int swizzle(float value) const override { return std::bit_cast<unsigned int>(value); }
};
