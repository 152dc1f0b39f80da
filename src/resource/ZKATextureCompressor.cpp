/*
 * Compresses a texture into a newly allocated buffer through a compressor made once, in the
 * constructor. Each call wraps the texture as an image and the buffer as an output, and hands the
 * finished buffer to the caller, who then owns it. Every failure gives null and frees what was
 * allocated.
 */
#include "resource/ZKATextureCompressor.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKImageCompressor.h"
#include "resource/IZKImageCompressorFactory.h"
#include "resource/ZKADataBuffer.h"
#include "resource/ZKImageCompressionParams.h"
#include "resource/ZKSimpleBufferedOutput.h"
#include "resource/ZKTextureImageProxy.h"

ZKATextureCompressor::ZKATextureCompressor(IZKImageCompressorFactory& factory,
                                           ZKImageCompressionParams const& params)
    : mpCompressor(factory.create(params)), mOutputSize(params.outputSize)
{
}

ZKATextureCompressor::~ZKATextureCompressor()
{
    delete mpCompressor;
}

IZKDataBuffer* ZKATextureCompressor::compressTexture(ZKURefCountedPtr<IZKRTexture> texture,
                                                     eAllocBucket bucket)
{
    if (!texture || mpCompressor == nullptr)
    {
        return nullptr;
    }
    auto* const buffer = new (bucket) ZKADataBuffer(static_cast<unsigned int>(mOutputSize), bucket);
    // The buffer object can exist without its storage, so both are checked; deleting a null
    // pointer does nothing.
    if (buffer == nullptr || buffer->getData() == nullptr)
    {
        delete buffer;
        return nullptr;
    }
    ZKSimpleBufferedOutput output(*buffer);
    ZKTextureImageProxy image(*texture);
    // Zero bytes written means failure, so the buffer holds no usable picture and must not reach
    // the caller.
    if (mpCompressor->compressImage(image, output) == 0)
    {
        delete buffer;
        return nullptr;
    }
    return buffer;
}
