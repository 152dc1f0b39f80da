#pragma once
#include "resource/IZKStreamWriter.h"

class IZKByteSwizzler;

// Writes over a seekable file: a block's length is patched in once its payload is written, so
// blocks are written in one pass. Every write and move of the file is checked (hasFailed).
class ZKAStreamWriter : public IZKStreamWriter
{
public:
    ZKAStreamWriter(IZKUSynchronousFile& file, IZKByteSwizzler const& swizzler)
        : mFile(file), mSwizzler(swizzler)
    {
    }

    void writeInt(int value) override;
    void writeUnsignedInt(unsigned int value) override;
    void writeShort(short value) override;
    void writeChar(char value) override;
    void writeBool(bool value) override;
    void writeFloat(float value) override;
    void writeString(ZKString const& text) override;
    void writeUnicodeString(ZKUnicodeString const& text) override;
    void writeBinaryNonSwizzled(unsigned char const* bytes, unsigned long count) override;
    void writeBlock(IZKGameDataSaver& saver) override;
    IZKUSynchronousFile& getStream() override { return mFile; }
    bool hasFailed() const override { return mFailed; }

private:
    void write32(unsigned int value);
    void put(void const* bytes, unsigned long count);
    void moveTo(unsigned int position);

    IZKUSynchronousFile& mFile;
    IZKByteSwizzler const& mSwizzler;
    bool mFailed = false;
};
