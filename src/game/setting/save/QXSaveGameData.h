#pragma once
#include "core/file/ZKAInMemoryByteStream.h"
#include "resource/IZKASaveGameData.h"
#include "resource/ZKADataBuffer.h"

// The magic every save file begins with.
inline constexpr unsigned char KESTROWN_GAME01_MAGIC_NUMBER[4] = {'1', '0', 'K', 'Z'};

// The in-memory image of one save file: a buffer of the file's fixed size that begins with the
// magic, and a stream over it. A fresh buffer holds the magic and zeros, and no data; its stream
// stands behind the magic, where the first block header goes. When memory runs out the buffer is
// empty (size 0).
class QXSaveGameData : public IZKASaveGameData
{
public:
    explicit QXSaveGameData(unsigned int size);

    unsigned int getDataBufferSize() const override { return mBuffer.getSize(); }
    unsigned char const* getDataBuffer() const override { return mBuffer.getData(); }
    void setDataBuffer(void const* bytes) override;
    IZKUSynchronousFile& getFile() override { return mStream; }
    // True when a block with a nonzero type follows the magic.
    bool hasData() const override;
    // True when the buffer begins with the magic, as every file the game wrote does.
    bool hasMagic() const;
    // Zeroes the first 16 bytes and writes the magic, leaving the stream behind it; the rest of the
    // buffer is left as it is.
    void clearData();

private:
    static constexpr unsigned int kClearedBytes = 16;

    ZKADataBuffer mBuffer;
    ZKAInMemoryByteStream mStream;
};
