/*
 * Holds one texture as a compressed buffer that it owns. Setting a texture compresses it and lets
 * the live one go, so getTexture then decompresses a new one from the buffer at each call. The
 * new-content flag is raised by setting a texture and lowered by setting a buffer or by
 * compressing.
 */
#include "resource/ZKASavableTexture.h"

#include "resource/IZKDataBuffer.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/ZKSimpleBufferedInput.h"

ZKASavableTexture::ZKASavableTexture(IZKTextureCompressor& compressor, IZKTextureDecompressor& decompressor,
                                     IZKDataBuffer const* data, bool newContent)
    : mCompressor(compressor), mDecompressor(decompressor), mpData(data), mNewContent(newContent)
{
}

ZKASavableTexture::ZKASavableTexture(IZKTextureCompressor& compressor, IZKTextureDecompressor& decompressor,
                                     ZKURefCountedPtr<IZKRTexture> const& texture)
    : mCompressor(compressor), mDecompressor(decompressor)
{
    set(texture);
}

ZKASavableTexture::~ZKASavableTexture()
{
    delete mpData;
}

void ZKASavableTexture::set(IZKDataBuffer const* data)
{
    // Passing in the buffer already held must not free it.
    if (data != mpData)
    {
        delete mpData;
    }
    mpData = data;
    mNewContent = false;
}

void ZKASavableTexture::set(ZKURefCountedPtr<IZKRTexture> const& texture)
{
    mTexture = texture;
    compress();
    removeTexture();
    // compress has just lowered the flag, so it is raised last.
    mNewContent = true;
}

IZKDataBuffer const* ZKASavableTexture::getBuffer()
{
    if (mTexture)
    {
        compress();
    }
    return mpData;
}

ZKURefCountedPtr<IZKRTexture> ZKASavableTexture::getTexture()
{
    // With neither a live texture nor data, the pointer returned is null.
    if (mTexture || mpData == nullptr)
    {
        return mTexture;
    }
    ZKSimpleBufferedInput input(*mpData);
    return mDecompressor.createTexture(input, 1);
}

void ZKASavableTexture::compress()
{
    if (mTexture)
    {
        IZKDataBuffer const* const data = mCompressor.compressTexture(mTexture, kAllocBucketGeneral);
        if (data != nullptr)
        {
            set(data);
        }
    }
    mNewContent = false;
}
