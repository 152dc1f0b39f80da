#pragma once
// Save buffers and savers for the tests of save data.
#include "core/file/ZKAInMemoryByteStream.h"
#include "resource/IZKGameDataSaver.h"
#include "resource/ZKAStreamWriter.h"
#include "resource/ZKNullByteSwizzler.h"

#include <functional>
#include <vector>

using Bytes = std::vector<unsigned char>;

// A save buffer of fixed size, as the save-file layer hands one over.
class SaveBuffer
{
public:
    // An empty content gives a zeroed buffer of emptySize bytes to write into.
    explicit SaveBuffer(Bytes const& content = {}, unsigned int emptySize = 256)
        : mBlock(content), mStream(nullptr, 0)
    {
        mBlock.resize(content.empty() ? emptySize : content.size());
        mStream = ZKAInMemoryByteStream(mBlock.data(), static_cast<unsigned int>(mBlock.size()));
    }
    ZKAInMemoryByteStream& stream() { return mStream; }
    Bytes written() const { return Bytes(mBlock.begin(), mBlock.begin() + mStream.tell()); }

private:
    Bytes mBlock;
    ZKAInMemoryByteStream mStream;
};

class BlockSaver : public IZKGameDataSaver
{
public:
    BlockSaver(ZKSaveBlockIDType type, unsigned int version, std::function<void(IZKStreamWriter&)> payload)
        : mType(type), mVersion(version), mPayload(std::move(payload))
    {
    }
    void save(IZKStreamWriter& writer) override { mPayload(writer); }
    ZKSaveBlockIDType getBlockType() const override { return mType; }
    unsigned int getVersion() const override { return mVersion; }

private:
    ZKSaveBlockIDType mType;
    unsigned int mVersion;
    std::function<void(IZKStreamWriter&)> mPayload;
};

inline Bytes writeWith(std::function<void(IZKStreamWriter&)> const& write, unsigned int capacity = 256)
{
    SaveBuffer buffer({}, capacity);
    ZKNullByteSwizzler const swizzler;
    ZKAStreamWriter writer(buffer.stream(), swizzler);
    write(writer);
    return buffer.written();
}
