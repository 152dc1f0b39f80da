#pragma once
#include "resource/ZKSaveBlockIDType.h"

class IZKGameDataLoaderRegistry;
class IZKUSynchronousFile;
class ZKString;
class ZKUnicodeString;

// Reads typed values and blocks of save data from the file's position. Save data comes from
// storage a player can alter, so every count is checked against the data of the block being read;
// a value that cannot be read whole reads as zero or empty and marks the data corrupt.
class IZKStreamReader
{
public:
    struct BlockHeader
    {
        ZKSaveBlockIDType blockType;
        unsigned int version;
        // The length field minus the version's 4 bytes.
        unsigned int payloadSize;
    };

    virtual ~IZKStreamReader() = default;
    virtual int readInt() = 0;
    virtual unsigned int readUnsignedInt() = 0;
    virtual float readFloat() = 0;
    virtual short readShort() = 0;
    virtual char readChar() = 0;
    // Any byte but 0 is true.
    virtual bool readBool() = 0;
    virtual void readString(ZKString& out) = 0;
    virtual void readUnicodeString(ZKUnicodeString& out) = 0;
    // Everything up to the end of the current block.
    virtual void readRemainingData(ZKString& out) = 0;
    // Bytes from the position to the end of the innermost block being read (at the top level, the
    // end of the stream); 0 past it.
    virtual unsigned int getRemainingDataSize() const = 0;
    virtual void readBinaryNonSwizzled(unsigned char* bytes, unsigned long count) = 0;
    virtual BlockHeader readBlockHeader() = 0;
    // Reads the payload of the block whose header was just read through the loader of its type,
    // then goes to the block's end whatever the loader read.
    virtual void readBlock(BlockHeader const& header, IZKGameDataLoaderRegistry& registry,
                           unsigned int fileVersion) = 0;
    // Every block up to the end of the innermost block being read.
    virtual void readAllBlocks(IZKGameDataLoaderRegistry& registry, unsigned int fileVersion) = 0;
    // The file, for loaders that read a whole embedded file from their payload.
    virtual IZKUSynchronousFile& getStream() = 0;
    // True once a malformed block, an over-long count or the end of the data was met; the data
    // read since is not to be trusted, and no further block is read.
    virtual bool isCorrupt() const = 0;
};
