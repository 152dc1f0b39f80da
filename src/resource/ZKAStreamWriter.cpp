#include "resource/ZKAStreamWriter.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKByteSwizzler.h"
#include "resource/IZKGameDataSaver.h"
#include "resource/ZKBigEndian.h"

void ZKAStreamWriter::write32(unsigned int value)
{
    unsigned char bytes[4];
    ZKBigEndian::put32(bytes, value);
    mFile.write(bytes, sizeof(bytes));
}

void ZKAStreamWriter::writeInt(int value)
{
    write32(static_cast<unsigned int>(mSwizzler.swizzle(value)));
}

void ZKAStreamWriter::writeUnsignedInt(unsigned int value)
{
    write32(mSwizzler.swizzle(value));
}

void ZKAStreamWriter::writeShort(short value)
{
    unsigned char bytes[2];
    ZKBigEndian::put16(bytes, static_cast<unsigned short>(mSwizzler.swizzle(value)));
    mFile.write(bytes, sizeof(bytes));
}

void ZKAStreamWriter::writeChar(char value)
{
    char const byte = mSwizzler.swizzle(value);
    mFile.write(&byte, 1);
}

void ZKAStreamWriter::writeBool(bool value)
{
    unsigned char const byte = mSwizzler.swizzle(value) ? 1 : 0;
    mFile.write(&byte, 1);
}

void ZKAStreamWriter::writeFloat(float value)
{
    write32(mSwizzler.swizzle(value));
}

void ZKAStreamWriter::writeString(ZKString const& text)
{
    unsigned int const count = static_cast<unsigned int>(text.length());
    writeUnsignedInt(count);
    mFile.write(text.c_str(), count);
}

void ZKAStreamWriter::writeUnicodeString(ZKUnicodeString const& text)
{
    unsigned long const count = text.length();
    writeUnsignedInt(static_cast<unsigned int>(2 * count));
    char16_t const* const units = text.c_str();
    for (unsigned long i = 0; i < count; ++i)
    {
        writeShort(static_cast<short>(units[i]));
    }
}

void ZKAStreamWriter::writeBinaryNonSwizzled(unsigned char const* bytes, unsigned long count)
{
    mFile.write(bytes, static_cast<unsigned int>(count));
}

void ZKAStreamWriter::writeBlock(IZKGameDataSaver& saver)
{
    writeShort(static_cast<short>(saver.getBlockType()));
    unsigned int const lengthPosition = mFile.tell();
    unsigned char const placeholder[4] = {};
    mFile.write(placeholder, sizeof(placeholder));
    unsigned int const versionPosition = mFile.tell();
    writeUnsignedInt(saver.getVersion());
    saver.save(*this);

    unsigned int const endPosition = mFile.tell();
    unsigned char length[4];
    ZKBigEndian::put32(length, endPosition - versionPosition);
    mFile.seek(static_cast<int>(lengthPosition), IZKUSynchronousFile::kSeekStart);
    mFile.write(length, sizeof(length));
    mFile.seek(static_cast<int>(endPosition), IZKUSynchronousFile::kSeekStart);
}
