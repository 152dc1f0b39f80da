#pragma once
#include <string_view>

class ZKString;
class ZKUnicodeString;

// The primitives every binary value is read from.
class IZKPrimitiveTypeReader
{
public:
    virtual ~IZKPrimitiveTypeReader() = default;
    virtual void read(bool& out) = 0;
    virtual void read(int& out) = 0;
    virtual void read(unsigned int& out) = 0;
    virtual void read(float& out) = 0;
    virtual void read(ZKString& out) = 0;
    virtual void read(ZKUnicodeString& out) = 0;
    virtual void read(int byteCount, unsigned char* buffer) = 0;
    // A string as read(ZKString&) reads it, without copying its text where the reader can: the
    // text stays valid until the next read.
    virtual std::string_view readText() = 0;
    // Bytes left in the data being read: every count read from the data is checked against it
    // before anything is allocated or read for it.
    virtual unsigned int getRemainingDataSize() const = 0;
};
