/*
 * Passes primitives and raw bytes on to a stream writer that it borrows, and moves about in the
 * file beneath it. A caller can note a position, write on, go back to overwrite something there
 * and return. A move that ends elsewhere than asked is remembered, and hasFailed answers for it
 * together with the stream's own failures.
 */
#pragma once
#include "core/file/IZKUSynchronousFile.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "resource/IZKStreamWriter.h"

// Writes each primitive with one operation of a stream writer.
class ZKBinaryFilePrimitiveTypeWriter : public IZKPrimitiveTypeWriter
{
public:
    explicit ZKBinaryFilePrimitiveTypeWriter(IZKStreamWriter& stream) : mStream(stream) {}

    void writeValue(bool value) override { mStream.writeBool(value); }
    void writeValue(int value) override { mStream.writeInt(value); }
    void writeValue(unsigned int value) override { mStream.writeUnsignedInt(value); }
    void writeValue(float value) override { mStream.writeFloat(value); }
    void writeValue(ZKString const& value) override { mStream.writeString(value); }
    void writeValue(ZKUnicodeString const& value) override { mStream.writeUnicodeString(value); }
    void writeRawValue(unsigned char const* bytes, unsigned long count) override
    {
        mStream.writeBinaryNonSwizzled(bytes, count);
    }
    unsigned int getPosition() const override { return mStream.getStream().tell(); }
    void setPosition(unsigned int position) override
    {
        // Files differ on what a seek to their very end answers; where it got to is what counts.
        IZKUSynchronousFile& file = mStream.getStream();
        file.seek(static_cast<int>(position), IZKUSynchronousFile::kSeekStart);
        if (file.tell() != position)
        {
            mMoveFailed = true;
        }
    }
    bool hasFailed() const override { return mMoveFailed || mStream.hasFailed(); }

private:
    IZKStreamWriter& mStream;
    // Once set it stays set, so a later move that works does not hide an earlier failure.
    bool mMoveFailed = false;
};
