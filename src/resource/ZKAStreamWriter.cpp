/*
 * Stores typed values as big-endian bytes in a file, passing each number through the swizzler
 * first. The typed methods end in put and the repositioning in moveTo; either one sets the failure
 * flag and carries on, so a caller can write a whole tree of blocks and ask hasFailed once at the
 * end. Nothing clears the flag again. Savers called from writeBlock get this same writer, so they
 * can write nested blocks at the current position.
 */
#include "resource/ZKAStreamWriter.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/file/ZKUBigEndian.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKByteSwizzler.h"
#include "resource/IZKGameDataSaver.h"

void ZKAStreamWriter::write32(unsigned int value)
{
    unsigned char bytes[4];
    ZKUBigEndian::write32(bytes, value);
    put(bytes, sizeof(bytes));
}

// A short write counts as a failure too, since the file must report exactly count bytes written.
void ZKAStreamWriter::put(void const* bytes, unsigned long count)
{
    // The file takes at most an unsigned int's worth of bytes at once.
    if (count > 0xFFFFFFFFu || mFile.write(bytes, static_cast<unsigned int>(count)) != count)
    {
        mFailed = true;
    }
}

void ZKAStreamWriter::moveTo(unsigned int position)
{
    // Files differ on what a seek to their very end answers; where it got to is what counts.
    mFile.seek(static_cast<int>(position), IZKUSynchronousFile::kSeekStart);
    if (mFile.tell() != position)
    {
        mFailed = true;
    }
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
    ZKUBigEndian::write16(bytes, static_cast<unsigned short>(mSwizzler.swizzle(value)));
    put(bytes, sizeof(bytes));
}

void ZKAStreamWriter::writeChar(char value)
{
    char const byte = mSwizzler.swizzle(value);
    put(&byte, 1);
}

void ZKAStreamWriter::writeBool(bool value)
{
    unsigned char const byte = mSwizzler.swizzle(value) ? 1 : 0;
    put(&byte, 1);
}

void ZKAStreamWriter::writeFloat(float value)
{
    write32(mSwizzler.swizzle(value));
}

// Writes the length in bytes, then the characters without a terminator, so a reader has to rely on
// the count.
void ZKAStreamWriter::writeString(ZKString const& text)
{
    unsigned int const count = static_cast<unsigned int>(text.length());
    writeUnsignedInt(count);
    put(text.c_str(), count);
}

void ZKAStreamWriter::writeUnicodeString(ZKUnicodeString const& text)
{
    unsigned long const count = text.length();
    // The prefix counts bytes, not units: a label of 3 units stores 6, then three 2-byte values.
    writeUnsignedInt(static_cast<unsigned int>(2 * count));
    char16_t const* const units = text.c_str();
    for (unsigned long i = 0; i < count; ++i)
    {
        writeShort(static_cast<short>(units[i]));
    }
}

void ZKAStreamWriter::writeBinaryNonSwizzled(unsigned char const* bytes, unsigned long count)
{
    put(bytes, count);
}

void ZKAStreamWriter::writeBlock(IZKGameDataSaver& saver)
{
    // A block starts with 2 bytes of type, 4 of length and 4 of version, 10 in all, which a reader
    // must match.
    writeShort(static_cast<short>(saver.getBlockType()));
    unsigned int const lengthPosition = mFile.tell();
    unsigned char const placeholder[4] = {};
    put(placeholder, sizeof(placeholder));
    unsigned int const versionPosition = mFile.tell();
    writeUnsignedInt(saver.getVersion());
    saver.save(*this);

    unsigned int const endPosition = mFile.tell();
    unsigned char length[4];
    // The length runs from the version to the end of the payload: a saver that writes 6 bytes
    // gives 4 + 6 = 10. Type and length field are not counted.
    ZKUBigEndian::write32(length, endPosition - versionPosition);
    moveTo(lengthPosition);
    put(length, sizeof(length));
    // Without this return, the next write would land on the version; an enclosing block also takes
    // its own end from this position.
    moveTo(endPosition);
}
