#pragma once

class ZKString;
class ZKUnicodeString;

// The primitives every binary value is written as.
class IZKPrimitiveTypeWriter
{
public:
    virtual ~IZKPrimitiveTypeWriter() = default;
    virtual void writeValue(bool value) = 0;
    virtual void writeValue(int value) = 0;
    virtual void writeValue(unsigned int value) = 0;
    virtual void writeValue(float value) = 0;
    virtual void writeValue(ZKString const& value) = 0;
    virtual void writeValue(ZKUnicodeString const& value) = 0;
    virtual void writeRawValue(unsigned char const* bytes, unsigned long count) = 0;
    // Where the next value goes, and a move back there: a map body patches its count once its
    // entries are written and takes back an entry whose value could not be written whole.
    virtual unsigned int getPosition() const = 0;
    virtual void setPosition(unsigned int position) = 0;
    // True once a write or a move fell short: the data is then not whole.
    virtual bool hasFailed() const = 0;
};
