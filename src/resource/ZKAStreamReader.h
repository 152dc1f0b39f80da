#pragma once
#include "core/memory/ZKAllocator.h"
#include "resource/IZKStreamReader.h"

#include <vector>

// Reads from a file's position with a stack of the ends of the blocks being read; its bottom is
// the end of the stream. A block that claims to end beyond its parent, a length too short to hold
// its version, or a block nested more than kMaxBlockDepth deep ends the reading of blocks: the
// data is corrupt.
class ZKAStreamReader : public IZKStreamReader
{
public:
    static constexpr eAllocBucket kAllocBucketBlockEnds = static_cast<eAllocBucket>(49);
    // Loaders read nested blocks by recursion, so the file must not decide how deep that goes.
    // Real save data nests a few blocks (file, compound, photo, image).
    static constexpr unsigned int kMaxBlockDepth = 64;

    explicit ZKAStreamReader(IZKUSynchronousFile& file);

    int readInt() override;
    unsigned int readUnsignedInt() override;
    float readFloat() override;
    short readShort() override;
    char readChar() override;
    bool readBool() override;
    void readString(ZKString& out) override;
    void readUnicodeString(ZKUnicodeString& out) override;
    void readRemainingData(ZKString& out) override;
    unsigned int getRemainingDataSize() const override;
    void readBinaryNonSwizzled(unsigned char* bytes, unsigned long count) override;
    BlockHeader readBlockHeader() override;
    void readBlock(BlockHeader const& header, IZKGameDataLoaderRegistry& registry,
                   unsigned int fileVersion) override;
    void readAllBlocks(IZKGameDataLoaderRegistry& registry, unsigned int fileVersion) override;
    IZKUSynchronousFile& getStream() override { return mFile; }
    bool isCorrupt() const override { return mCorrupt; }

private:
    static constexpr unsigned int kBlockHeaderSize = 10;

    // Reads count bytes; what the data cannot deliver is zeroed and marks the data corrupt.
    void readExactly(unsigned char* out, unsigned long count);
    // False, marking the data corrupt, when count bytes do not remain in the current block.
    bool checkRemaining(unsigned long count);
    unsigned int readBits32();

    IZKUSynchronousFile& mFile;
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketBlockEnds>> mBlockEnds;
    bool mCorrupt = false;
};
