#pragma once
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "resource/IZKStreamReader.h"

// Reads each primitive with one operation of a stream reader.
class ZKBinaryFilePrimitiveTypeReader : public IZKPrimitiveTypeReader
{
public:
    explicit ZKBinaryFilePrimitiveTypeReader(IZKStreamReader& stream) : mStream(stream) {}

    void read(bool& out) override { out = mStream.readBool(); }
    void read(int& out) override { out = mStream.readInt(); }
    void read(unsigned int& out) override { out = mStream.readUnsignedInt(); }
    void read(float& out) override { out = mStream.readFloat(); }
    void read(ZKString& out) override { mStream.readString(out); }
    void read(ZKUnicodeString& out) override { mStream.readUnicodeString(out); }
    void read(int byteCount, unsigned char* buffer) override
    {
        mStream.readBinaryNonSwizzled(buffer, static_cast<unsigned long>(byteCount));
    }
    unsigned int getRemainingDataSize() const override { return mStream.getRemainingDataSize(); }

private:
    IZKStreamReader& mStream;
};
