/*
 * Reads big-endian values and nested blocks from a file. A stack of end positions bounds the
 * blocks: its bottom is the file's size, and readBlock pushes one more while a loader runs. The
 * loader reads its fields through this same reader and can call readAllBlocks again for blocks
 * inside its own. A short read or an impossible length sets the corrupt flag, which these methods
 * never clear, and no further loader is called after that.
 */
#include "resource/ZKAStreamReader.h"

#include "core/file/IZKUSynchronousFile.h"
#include "core/file/ZKUBigEndian.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKGameDataLoader.h"
#include "resource/IZKGameDataLoaderRegistry.h"

#include <algorithm>
#include <bit>
#include <cstring>

ZKAStreamReader::ZKAStreamReader(IZKUSynchronousFile& file) : mFile(file)
{
    mBlockEnds.push_back(file.size());
}

void ZKAStreamReader::readExactly(unsigned char* out, unsigned long count)
{
    unsigned long done = 0;
    while (done < count)
    {
        // A step is an unsigned int while count may be larger, so long reads are split into pieces
        // of at most 0x40000000 bytes.
        unsigned int const step =
            static_cast<unsigned int>(std::min<unsigned long>(count - done, 0x40000000));
        unsigned int const moved = mFile.read(out + done, step);
        done += moved;
        if (moved < step)
        {
            // Callers pass uninitialised bytes, so the part not read is zeroed to give them a
            // definite value. A 4-byte read that gets 2 bytes keeps those and zeroes the rest.
            std::memset(out + done, 0, count - done);
            mCorrupt = true;
            return;
        }
    }
}

bool ZKAStreamReader::checkRemaining(unsigned long count)
{
    if (count > getRemainingDataSize())
    {
        mCorrupt = true;
        return false;
    }
    return true;
}

unsigned int ZKAStreamReader::readBits32()
{
    unsigned char bytes[4];
    readExactly(bytes, sizeof(bytes));
    return ZKUBigEndian::read32(bytes);
}

int ZKAStreamReader::readInt()
{
    return static_cast<int>(readBits32());
}

unsigned int ZKAStreamReader::readUnsignedInt()
{
    return readBits32();
}

float ZKAStreamReader::readFloat()
{
    return std::bit_cast<float>(readBits32());
}

short ZKAStreamReader::readShort()
{
    unsigned char bytes[2];
    readExactly(bytes, sizeof(bytes));
    return static_cast<short>(ZKUBigEndian::read16(bytes));
}

char ZKAStreamReader::readChar()
{
    unsigned char byte;
    readExactly(&byte, 1);
    return static_cast<char>(byte);
}

bool ZKAStreamReader::readBool()
{
    unsigned char byte;
    readExactly(&byte, 1);
    return byte != 0;
}

void ZKAStreamReader::readString(ZKString& out)
{
    unsigned int const count = readUnsignedInt();
    // The length is checked against the block before the resize, so a corrupt one cannot ask for a
    // huge string.
    if (!checkRemaining(count) || !out.resize(count, false))
    {
        out.set("");
        return;
    }
    readExactly(reinterpret_cast<unsigned char*>(out.data()), count);
}

void ZKAStreamReader::readUnicodeString(ZKUnicodeString& out)
{
    // The prefix counts bytes, not characters: 6 stands for three units.
    unsigned int const byteCount = readUnsignedInt();
    // An odd count cannot be whole units.
    if (byteCount % 2 != 0 || !checkRemaining(byteCount) || !out.resize(byteCount / 2, false))
    {
        mCorrupt = mCorrupt || byteCount % 2 != 0;
        out.set(u"");
        return;
    }
    char16_t* const units = out.data();
    for (unsigned int i = 0; i < byteCount / 2; ++i)
    {
        // Units are read one at a time because each has to be converted from big-endian.
        units[i] = static_cast<char16_t>(readShort());
    }
}

// There is no length prefix here: the innermost open block's end is the limit.
void ZKAStreamReader::readRemainingData(ZKString& out)
{
    unsigned int const count = getRemainingDataSize();
    if (!out.resize(count, false))
    {
        out.set("");
        return;
    }
    readExactly(reinterpret_cast<unsigned char*>(out.data()), count);
}

unsigned int ZKAStreamReader::getRemainingDataSize() const
{
    unsigned int const end = mBlockEnds.back();
    unsigned int const position = mFile.tell();
    // A read can pass the block's end, and the subtraction would then wrap to a huge size.
    return position < end ? end - position : 0;
}

void ZKAStreamReader::readBinaryNonSwizzled(unsigned char* bytes, unsigned long count)
{
    readExactly(bytes, count);
}

IZKStreamReader::BlockHeader ZKAStreamReader::readBlockHeader()
{
    BlockHeader header;
    header.blockType = static_cast<ZKSaveBlockIDType>(readShort());
    // The length counts the 4 version bytes that follow it, so 20 means a payload of 16.
    unsigned int const length = readUnsignedInt();
    header.version = readUnsignedInt();
    // A length that cannot hold the version is no block.
    if (length < 4)
    {
        mCorrupt = true;
    }
    header.payloadSize = length < 4 ? 0 : length - 4;
    return header;
}

void ZKAStreamReader::readBlock(BlockHeader const& header, IZKGameDataLoaderRegistry& registry,
                                unsigned int fileVersion)
{
    unsigned int const parentEnd = mBlockEnds.back();
    // The sum is wider than its parts, so a huge payload size cannot wrap to a small end. At
    // position 100 a payload of 50 ends at 150; in a parent that ends at 120 this is corrupt, and
    // end is cut to 120.
    unsigned long long end = static_cast<unsigned long long>(mFile.tell()) + header.payloadSize;
    // The bottom entry is the stream, not a block.
    if (end > parentEnd || mBlockEnds.size() > kMaxBlockDepth)
    {
        mCorrupt = true;
        end = std::min<unsigned long long>(end, parentEnd);
    }
    // The flag may also have been set by the header or an earlier read.
    if (!mCorrupt)
    {
        mBlockEnds.push_back(static_cast<unsigned int>(end));
        // A block type without a loader is passed over by the seek below.
        IZKGameDataLoader* const loader = registry.loaderForType(header.blockType);
        if (loader != nullptr)
        {
            loader->load(*this, registry, fileVersion, header.version);
        }
        mBlockEnds.pop_back();
    }
    // The next header is looked for at the block's end, however much the loader has read, so a
    // loader may stop early.
    mFile.seek(static_cast<int>(end), IZKUSynchronousFile::kSeekStart);
}

void ZKAStreamReader::readAllBlocks(IZKGameDataLoaderRegistry& registry, unsigned int fileVersion)
{
    // The flag is shared by all levels, so corruption in an inner block ends the outer loops too.
    while (!mCorrupt && mFile.tell() < mBlockEnds.back())
    {
        if (getRemainingDataSize() < kBlockHeaderSize)
        {
            // Leftover bytes too few for a header count as corruption, not as a normal end.
            mCorrupt = true;
            break;
        }
        BlockHeader const header = readBlockHeader();
        readBlock(header, registry, fileVersion);
    }
}
