#pragma once

// Converts each typed value before the stream writer stores it. The stored form is big-endian by
// definition; the swizzler is the place where a platform would adjust values beyond that.
class IZKByteSwizzler
{
public:
    virtual ~IZKByteSwizzler() = default;
    virtual int swizzle(int value) const = 0;
    virtual unsigned int swizzle(unsigned int value) const = 0;
    virtual short swizzle(short value) const = 0;
    virtual unsigned short swizzle(unsigned short value) const = 0;
    virtual char swizzle(char value) const = 0;
    virtual bool swizzle(bool value) const = 0;
    // The 32-bit pattern to store for the float.
    virtual unsigned int swizzle(float value) const = 0;
};
