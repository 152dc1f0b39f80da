/*
 * Keeps a save file's bytes in memory, with a stream over the same buffer. Construction zeroes the
 * whole buffer and then lets clearData place the magic. A later clearData resets only the start,
 * which is enough for hasData to find no block.
 */
#include "game/setting/save/QXSaveGameData.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr eAllocBucket kAllocBucketSaveData = kAllocBucketGeneral;
// The magic and the block type behind it.
constexpr unsigned int kHeaderBytes = sizeof(KESTROWN_GAME01_MAGIC_NUMBER) + 2;
} // namespace

QXSaveGameData::QXSaveGameData(unsigned int size)
    : mBuffer(size, kAllocBucketSaveData), mStream(mBuffer.getData(), mBuffer.getSize())
{
    // Whatever the memory held before must not end up in a file behind the blocks.
    std::fill_n(mBuffer.getData(), getDataBufferSize(), 0);
    clearData();
}

void QXSaveGameData::setDataBuffer(void const* bytes)
{
    // The source must hold at least getDataBufferSize() bytes; the stream position is not moved.
    std::copy_n(static_cast<unsigned char const*>(bytes), getDataBufferSize(), mBuffer.getData());
}

bool QXSaveGameData::hasData() const
{
    unsigned char const* bytes = getDataBuffer();
    // The header is 4 + 2 = 6 bytes. Checking the size first keeps bytes 4 and 5 within the
    // buffer.
    return getDataBufferSize() >= kHeaderBytes && hasMagic() && (bytes[4] != 0 || bytes[5] != 0);
}

bool QXSaveGameData::hasMagic() const
{
    return getDataBufferSize() >= sizeof(KESTROWN_GAME01_MAGIC_NUMBER) &&
           std::equal(std::begin(KESTROWN_GAME01_MAGIC_NUMBER), std::end(KESTROWN_GAME01_MAGIC_NUMBER),
                      getDataBuffer());
}

void QXSaveGameData::clearData()
{
    // The smaller size wins: a 10-byte buffer has 10 bytes cleared, not 16.
    std::fill_n(mBuffer.getData(), std::min(getDataBufferSize(), kClearedBytes), 0);
    mStream.seek(0, IZKUSynchronousFile::kSeekStart);
    mStream.write(KESTROWN_GAME01_MAGIC_NUMBER, sizeof(KESTROWN_GAME01_MAGIC_NUMBER));
}
