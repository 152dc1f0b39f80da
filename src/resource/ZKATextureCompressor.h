#pragma once
#include "resource/IZKTextureCompressor.h"

class IZKImageCompressor;
class IZKImageCompressorFactory;
struct ZKImageCompressionParams;

// Compresses textures into buffers of the parameters' output size.
class ZKATextureCompressor : public IZKTextureCompressor
{
public:
    ZKATextureCompressor(IZKImageCompressorFactory& factory, ZKImageCompressionParams const& params);
    ~ZKATextureCompressor() override;
    ZKATextureCompressor(ZKATextureCompressor const&) = delete;
    ZKATextureCompressor& operator=(ZKATextureCompressor const&) = delete;

    // Null, with nothing kept, when the picture fits the buffer at no quality: a stream cut short
    // could never be shown.
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture> texture, eAllocBucket bucket) override;

private:
    IZKImageCompressor* mpCompressor;
    unsigned long mOutputSize;
};
