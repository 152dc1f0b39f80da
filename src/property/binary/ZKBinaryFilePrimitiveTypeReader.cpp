/*
 * Reads primitives through a window of bytes fetched ahead from the stream, so small values need
 * no stream call of their own. While bytes are buffered, the stream stands further on than the
 * data already handed out. A read the window cannot serve, because it is too large or the data
 * runs out, first calls giveBack and then leaves the whole value to the stream, including how it
 * treats damaged data. Direct use of the stream has to follow the same order.
 */
#include "property/binary/ZKBinaryFilePrimitiveTypeReader.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKStreamReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

bool ZKBinaryFilePrimitiveTypeReader::refill(unsigned int count)
{
    if (count > kWindowSize)
    {
        return false;
    }
    // The unread bytes move to the front; the ranges may overlap, hence memmove. With mNext at 30
    // and mEnd at 40, ten bytes move, and mEnd has to become 10 before mNext is reset, as
    // available() depends on both.
    std::memmove(mWindow, mWindow + mNext, available());
    mEnd = available();
    mNext = 0;
    // Fills all the free room, not just count, but asks for no more than the stream still has.
    unsigned int const wanted = std::min(kWindowSize - mEnd, mStream.getRemainingDataSize());
    if (wanted > 0)
    {
        mStream.readBinaryNonSwizzled(mWindow + mEnd, wanted);
        mEnd += wanted;
    }
    return available() >= count;
}

void ZKBinaryFilePrimitiveTypeReader::giveBack()
{
    if (available() > 0)
    {
        IZKUSynchronousFile& file = mStream.getStream();
        // Moves the file back over the bytes fetched but not used: at position 500 with 20 unread
        // it returns to 480.
        file.seek(static_cast<int>(file.tell() - available()), IZKUSynchronousFile::kSeekStart);
    }
    mNext = 0;
    mEnd = 0;
}

bool ZKBinaryFilePrimitiveTypeReader::peekCount(unsigned int& count)
{
    if (!ensure(4))
    {
        return false;
    }
    // The count is only looked at, so after a failure giveBack still returns the stream to the
    // start of the whole string.
    count = ZKUBigEndian::read32(mWindow + mNext);
    // The limit is tested before the addition, which could wrap: 0xFFFFFFFF + 4 would become 3 and
    // seem to fit.
    return count <= kWindowSize - 4 && ensure(4 + count);
}

void ZKBinaryFilePrimitiveTypeReader::read(bool& out)
{
    if (!ensure(1))
    {
        giveBack();
        out = mStream.readBool();
        return;
    }
    out = mWindow[mNext++] != 0;
}

template <class T> T ZKBinaryFilePrimitiveTypeReader::readWord(T (IZKStreamReader::*streamRead)())
{
    unsigned int bits = 0;
    if (!readBits32(bits))
    {
        giveBack();
        return (mStream.*streamRead)();
    }
    // The four bytes are reinterpreted, not converted, so a float keeps its exact bits.
    return std::bit_cast<T>(bits);
}

void ZKBinaryFilePrimitiveTypeReader::read(int& out)
{
    out = readWord(&IZKStreamReader::readInt);
}

void ZKBinaryFilePrimitiveTypeReader::read(unsigned int& out)
{
    out = readWord(&IZKStreamReader::readUnsignedInt);
}

void ZKBinaryFilePrimitiveTypeReader::read(float& out)
{
    out = readWord(&IZKStreamReader::readFloat);
}

void ZKBinaryFilePrimitiveTypeReader::read(ZKString& out)
{
    unsigned int count = 0;
    if (!peekCount(count))
    {
        giveBack();
        mStream.readString(out);
        return;
    }
    mNext += 4;
    // As the stream does: a string that cannot be held leaves its bytes unread.
    if (!out.resize(count, false))
    {
        out.set("");
        return;
    }
    std::memcpy(out.data(), mWindow + mNext, count);
    mNext += count;
}

std::string_view ZKBinaryFilePrimitiveTypeReader::readText()
{
    unsigned int count = 0;
    if (!peekCount(count))
    {
        giveBack();
        mStream.readString(mScratch);
        return {mScratch.c_str(), mScratch.length()};
    }
    // The view points into the window, which the next refill shifts; text too long for the window
    // goes through mScratch instead.
    char const* const text = reinterpret_cast<char const*>(mWindow + mNext + 4);
    mNext += 4 + count;
    return {text, count};
}

void ZKBinaryFilePrimitiveTypeReader::read(ZKUnicodeString& out)
{
    // An odd count of bytes is damaged data, which the stream marks.
    unsigned int byteCount = 0;
    if (!peekCount(byteCount) || byteCount % 2 != 0)
    {
        giveBack();
        mStream.readUnicodeString(out);
        return;
    }
    mNext += 4;
    // The stored count is in bytes, two for each character: 6 bytes make 3 characters.
    if (!out.resize(byteCount / 2, false))
    {
        out.set(u"");
        return;
    }
    char16_t* const text = out.data();
    for (unsigned int i = 0; i < byteCount / 2; ++i)
    {
        text[i] = static_cast<char16_t>(ZKUBigEndian::read16(mWindow + mNext + 2 * i));
    }
    mNext += byteCount;
}

void ZKBinaryFilePrimitiveTypeReader::read(int byteCount, unsigned char* buffer)
{
    // Blocks larger than the window go straight from the stream into the caller's buffer.
    if (byteCount < 0 || !ensure(static_cast<unsigned int>(byteCount)))
    {
        giveBack();
        mStream.readBinaryNonSwizzled(buffer, static_cast<unsigned long>(byteCount));
        return;
    }
    std::memcpy(buffer, mWindow + mNext, static_cast<unsigned int>(byteCount));
    mNext += static_cast<unsigned int>(byteCount);
}

unsigned int ZKBinaryFilePrimitiveTypeReader::getRemainingDataSize() const
{
    // Buffered bytes have already left the stream's own count: 100 there and 20 here make 120.
    return available() + mStream.getRemainingDataSize();
}
